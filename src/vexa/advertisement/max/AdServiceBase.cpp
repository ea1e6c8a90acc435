/*
 * Runs the game's ad service on top of a provider that is chosen at start-up. AdServiceBase passes
 * calls to whatever Provider() returns and treats null as "not ready"; the subclasses differ in
 * how their Init fills that pointer. VexaAd_MaxMaster does it in a coroutine after the remote
 * config has arrived, while the other two build theirs inside Init. The bid-floor factory is
 * shared state, so it has to be set before a bid-floor service initializes.
 */
#include "vexa/advertisement/max/AdServiceBase.h"

#include <exception>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "vexa/advertisement/max/AdMaxDefault.h"
#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/HookFacades.h"
#include "vexa/core/RemoteConfigUtility.h"
#include "vexa/core/VexaGo.h"

namespace Vexa::Advertisement::Max {

namespace {
constexpr const char* NOT_INITIALIZED = "Ad provider is not initialized.";

// The function-local static is built on first use, so the factory can be set at any point of
// start-up. It stays empty until SetBidfloorFactory is called, hence the checks before each call.
VexaAd_MaxMaster::BidfloorFactory& Factory() {
    static VexaAd_MaxMaster::BidfloorFactory factory;
    return factory;
}
}  // namespace

void AdServiceBase::Awake() {
    IAdService::Register(static_cast<IAdService*>(this));
}

bool AdServiceBase::IsRemoveAds() {
    return RemoveAdsStatus::IsRemoveAds();
}

bool AdServiceBase::IsInterstitialReady() {
    return Provider() && Provider()->IsInterstitialReady();
}

// The return value and onClose are separate signals: with ads removed or no provider, onClose runs
// before the method returns false. A caller that continues its flow in onClose must not continue
// again on false.
bool AdServiceBase::ShowInterstitial(const std::string& placement, std::function<void()> onClose) {
    if (IsRemoveAds()) {
        if (onClose) onClose();
        return false;
    }
    if (!Provider()) {
        engine::Log::Warning(NOT_INITIALIZED);
        if (onClose) onClose();
        return false;
    }
    // Stored before the provider is asked, because tracking reads the placement back from
    // AdStatic.
    AdStatic::SetCurrentAdPosition(placement, EAdFormat::Interstitial);
    return Provider()->ShowInterstitial(std::move(onClose));
}

bool AdServiceBase::IsRewardedVideoReady() {
    return Provider() && Provider()->IsRewardedVideoReady();
}

// Without a provider onReceive is dropped, so no reward is given and the caller gets nothing but
// the log warning. The overload with onEnd does tell its caller.
void AdServiceBase::ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive) {
    if (!Provider()) {
        engine::Log::Warning(NOT_INITIALIZED);
        return;
    }
    AdStatic::SetCurrentAdPosition(placement, EAdFormat::RewardedVideo);
    Provider()->ShowRewardedVideo(std::move(onReceive));
}

void AdServiceBase::ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive,
                                      std::function<void()> onEnd) {
    if (!Provider()) {
        engine::Log::Warning(NOT_INITIALIZED);
        // Ends the caller's flow without granting the reward: onEnd runs, onReceive does not.
        if (onEnd) onEnd();
        return;
    }
    AdStatic::SetCurrentAdPosition(placement, EAdFormat::RewardedVideo);
    Provider()->ShowRewardedVideo(std::move(onReceive), std::move(onEnd));
}

bool AdServiceBase::IsBannerShowing() {
    return Provider() && Provider()->IsBannerShowing();
}

void AdServiceBase::ShowBanner() {
    if (Provider())
        Provider()->ShowBanner();
    else
        engine::Log::Warning(NOT_INITIALIZED);
}
void AdServiceBase::HideBanner() {
    if (Provider())
        Provider()->HideBanner();
    else
        engine::Log::Warning(NOT_INITIALIZED);
}
void AdServiceBase::DestroyBanner() {
    if (Provider())
        Provider()->DestroyBanner();
    else
        engine::Log::Warning(NOT_INITIALIZED);
}

void VexaAd_MaxMaster::SetBidfloorFactory(BidfloorFactory factory) {
    Factory() = std::move(factory);
}

// The guard tests started, which SelectProvider sets once the remote config exists. If it is
// absent, started stays false and Init can be called again.
void VexaAd_MaxMaster::Init() {
    if (started) {
        AdDebugger::Log("Already initialized");
        return;
    }
    Config = ScriptableSetting<AdConfigMax>::Instance();
    StartCoroutine(SelectProvider());
}

engine::Routine VexaAd_MaxMaster::SelectProvider() {
    if (!RemoteConfigUtility::Exist()) {
        AdDebugger::LogError("Remote config is not exist.");
        co_return;
    }
    started = true;
    // Suspends until the remote values are in; the lookups below depend on them.
    co_await VexaGo::SStartCoroutine(RemoteConfigUtility::WaitForRemoteConfig());

    // Later sources win: the member's initial value, then the stored preference, then the remote
    // value. If the preference parses to MaxBidfloorSuper and the remote value to Default, Default
    // is used; a value that does not parse leaves the earlier choice.
    if (auto stored = ParseAdProvider(engine::PlayerPrefs::GetString(AdConst::AD_PROVIDER_KEY, "Default")))
        AdProviderType = *stored;
    if (auto remote = ParseAdProvider(RemoteConfigUtility::GetRemoteConfigData(AdConst::AD_PROVIDER_KEY, "")))
        AdProviderType = *remote;

    const std::string raw = RemoteConfigUtility::GetRemoteConfigData(AdConst::AD_DATA_KEY, "");
    // Guards the dereference of AdData below: it turns true after a successful parse, so empty or
    // malformed data leads to the fallback asset.
    bool read = false;
    if (raw.empty()) {
        AdDebugger::LogError("Raw data is empty or null.");
    } else {
        try {
            AdData = Max::AdData::Parse(raw);
            read = true;
        } catch (const std::exception& e) {
            AdDebugger::LogError(std::string("Failed to parse raw data: ") + e.what());
        }
    }

    std::unique_ptr<IAdProvider> built;
    if (read) {
        if (AdProviderType == EAdProvider::MaxBidfloorSuper) {
            // A bid-floor choice without a factory does not fall back to the default provider;
            // built stays null and the coroutine ends.
            if (Factory())
                built = Factory()(AdData->BidfloorConfig);
            else
                AdDebugger::LogError("Bid-floor provider is not available");
        } else {
            built = std::make_unique<AdMaxDefault>(AdData->DefaultAdUnitData);
        }
    } else {
        if (!Config) {
            AdDebugger::LogError("Failed to init ad");
            co_return;
        }
        // The fallback uses the default provider even when AdProviderType says bid-floor.
        built = std::make_unique<AdMaxDefault>(Config->Fallback());
    }
    if (!built) co_return;
    // Published before Init, so code that asks for Provider() during initialization already finds
    // it.
    provider = std::move(built);
    provider->Init();
}

void AdService_MaxDefault::Init() {
    if (provider) {
        AdDebugger::Log("Already initialized");
        return;
    }
    // If the asset is missing, the provider is still created, with default-constructed unit data.
    AdUnitData data;
    if (auto* asset = ScriptableSetting<AdConfig_MaxDefault>::Instance()) data = asset->GetAdUnitData();
    provider = std::make_unique<AdMaxDefault>(data);
    provider->Init();
}

void AdService_MaxBidfloorSuper::Init() {
    if (provider) {
        AdDebugger::Log("Already initialized");
        return;
    }
    // Without a configuration the bid-floor provider refuses to start.
    if (Factory()) provider = Factory()(BFSuperConfig{});
    // Covers both an unset factory and one that returned null. The member stays null, so a later
    // Init tries again.
    if (!provider) {
        AdDebugger::LogError("Config is null");
        return;
    }
    provider->Init();
}

}  // namespace Vexa::Advertisement::Max
