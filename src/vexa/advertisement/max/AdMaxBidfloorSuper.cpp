/*
 * Runs the bid-floor provider from configuration to shown ads. Init registers the shared services
 * and the floor table, then starts the network; the network's start report leads to
 * OnSdkInitialized, which builds both ladders and sets up the banner. Until then the ladder
 * pointers are null, which readiness checks, show calls and debugger lists treat as having no ads.
 * A show call that cannot reach a ladder still runs the caller's end continuation, so the game is
 * not left waiting.
 */
#include "vexa/advertisement/max/AdMaxBidfloorSuper.h"

#include "vexa/advertisement/max/AdServiceBase.h"
#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/EventBus.h"
#include "vexa/core/Events.h"
#include "vexa/core/HookFacades.h"

namespace Vexa::Advertisement::Max {

void AdMaxBidfloorSuper::InstallAsBidfloorProvider() {
    VexaAd_MaxMaster::SetBidfloorFactory([](const BFSuperConfig& config) -> std::unique_ptr<IAdProvider> {
        return std::make_unique<AdMaxBidfloorSuper>(config);
    });
}

void AdMaxBidfloorSuper::Init() {
    AdDebugger::Log("Initializing MAX Bidfloor Super");
    if (_isInitialized) {
        AdDebugger::Log("Already initialized");
        return;
    }
    if (!Config) {
        AdDebugger::LogError("Config is null");
        return;
    }
    // Set before the network is looked up, so it means that Init ran with a config, not that the
    // ladders exist. The ladder pointers tell that.
    _isInitialized = true;
    AdStatic::SetAdProvider(EAdProvider::MaxBidfloorSuper);

    // The lambdas look at the ladders on each call, so registering them before the ladders exist
    // is fine. The services member is declared after the ladders and is therefore destroyed first,
    // which silences the lists before the units go.
    services.Register([this] { return InterstitialIds(); }, [this] { return RewardedIds(); });
    // Registered before the network starts, because the ladders built afterwards read their floors
    // through this service.
    ecpmPrizeDictionary = std::make_shared<AdUnitEcpmDictionary>();
    IAdEcpmProvider::Register(ecpmPrizeDictionary);

    platform::IAdNetwork* network = MaxSdk::Network();
    if (!network) {
        AdDebugger::LogError("No mediation network");
        return;
    }
    AdDebugger::Log("Initializing MAX SDK");
    std::string ids;
    // Joins the interstitial ids, then the rewarded ones, with commas: a, b and c become "a,b,c".
    // The parameter is set before the network is started.
    for (const auto* format : {&Config->Interstitial, &Config->Rewarded})
        for (const auto& id : format->AllIds())
            ids += (ids.empty() ? "" : ",") + id;
    network->SetExtraParameter("disable_b2b_ad_unit_ids", ids);
    services.StartNetwork(*network, [this] { OnSdkInitialized(); });
}

void AdMaxBidfloorSuper::OnSdkInitialized() {
    if (interstitial) return;  // the network reports its start once; a repeat changes nothing
    AdDebugger::Log("MAX SDK Initialized");
    AdDebugger::Log("Initializing Interstitial");
    // The pointer is set before the ladder's own Init, so a start report repeated during that call
    // already meets the guard above.
    interstitial = std::make_unique<InterstitialBidfloorSuper>();
    interstitial->Init(Config->Interstitial);
    AdDebugger::Log("Initializing Rewarded Video");
    rewardedVideo = std::make_unique<RewardedBIdfloorSuper>();
    rewardedVideo->Init(Config->Rewarded);
    banner.SetBannerId(Config->Banner);
    banner.SetUp();
    // Raised last, so that a subscriber finds both ladders built and the banner set up.
    EventBus<MaxInitializedEvent>::Raise(MaxInitializedEvent{});
}

bool AdMaxBidfloorSuper::IsInterstitialReady() {
    return interstitial && interstitial->IsReady();
}
bool AdMaxBidfloorSuper::IsRewardedVideoReady() {
    return rewardedVideo && rewardedVideo->IsReady();
}

bool AdMaxBidfloorSuper::ShowInterstitial(std::function<void()> onClose) {
    if (RemoveAdsStatus::IsRemoveAds()) {
        AdDebugger::Log("Dont show interstitial: Remove ads");
    } else if (!_isInitialized) {
        AdDebugger::LogError("MAX SDK is not initialized");
    } else if (IsInterstitialReady()) {
        AdDebugger::Log("Showing Interstitial");
        return interstitial->Show(std::move(onClose));
    } else {
        AdDebugger::LogError("Interstitial is not ready");
    }
    // Each refusal above ends here. A ready ladder has taken over onClose and returned, so the
    // continuation is not run twice.
    if (onClose) onClose();
    return false;
}

void AdMaxBidfloorSuper::ShowRewardedVideo(std::function<void()> onReceive) {
    ShowRewardedVideo(std::move(onReceive), nullptr);
}

void AdMaxBidfloorSuper::ShowRewardedVideo(std::function<void()> onReceive, std::function<void()> onEnd) {
    if (!_isInitialized) {
        AdDebugger::LogError("MAX SDK is not initialized");
    } else if (!rewardedVideo) {
        AdDebugger::LogError("Rewarded is not initialized");
    } else {
        // Readiness is not tested here; the ladder receives both continuations and handles that
        // case itself.
        rewardedVideo->Show(std::move(onReceive), std::move(onEnd));
        return;
    }
    // No ad was tried, so only onEnd runs and the reward continuation is dropped.
    if (onEnd) onEnd();
}

std::vector<AdUnit*> AdMaxBidfloorSuper::InterstitialIds() {
    return interstitial ? interstitial->AllIds() : std::vector<AdUnit*>{};
}
std::vector<AdUnit*> AdMaxBidfloorSuper::RewardedIds() {
    return rewardedVideo ? rewardedVideo->AllIds() : std::vector<AdUnit*>{};
}

}  // namespace Vexa::Advertisement::Max
