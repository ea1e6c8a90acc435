/*
 * Decides when interstitial, rewarded and banner ads may appear, and carries the caller's
 * continuation across them. A request for a full-screen ad either goes on at once or parks its
 * action until the ad service calls back; isAdsShowing and doneAdsInterval hold back further
 * interstitials meanwhile. A finished ad starts the cooldown that opens the way for the next
 * interstitial. Callbacks given to the ad and attribution services hold an engine::Ref, since they
 * may come after the manager is gone.
 */
#include "game/Ads/AdsManager.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "game/Ads/CampaignSegmentation.h"
#include "game/GameLog.h"
#include "game/Tracker/Tracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "platform/Attribution.h"
#include "platform/Device.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/EventBus.h"
#include "vexa/core/IAdService.h"
#include "vexa/debugger/CanvasSdkDebugger.h"

namespace Ads {

namespace {
using nGame::nRemoteConfig::RemoteConfigControl;

const bool resetHook = [] {
    // A fresh runtime is a fresh run: nothing pending survives it.
    engine::Runtime::RegisterResetHook("Ads.AdsManager", [] { AdsManager::forceAdsPosition.clear(); });
    return true;
}();

Vexa::IAdService* Service() {
    return Vexa::IAdService::Global();
}
}  // namespace

void AdsManager::Awake() {
    (void)resetHook;
    // A second manager removes itself before it touches the callbacks, which may belong to an ad
    // of the first.
    if (instance) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    actionRewarded = nullptr;
    actionFullAds = nullptr;
    engine::DontDestroyOnLoad(GetGameObject());
}

void AdsManager::Start() {
    if (instance.Get() != this) return;
    maxInitializedBinding =
        std::make_shared<Vexa::EventBinding<Vexa::MaxInitializedEvent>>(std::function<void()>([this] {
            StartCoroutine(Delayed(
                BANNER_DELAY, [this] { ShowBanner(); }, false));
        }));
    Vexa::EventBus<Vexa::MaxInitializedEvent>::Register(maxInitializedBinding);
}

// The binding's function holds a plain this, so it has to leave the bus before the object goes. A
// duplicate must not reset the instance of the manager that stays.
void AdsManager::OnDestroy() {
    if (maxInitializedBinding) Vexa::EventBus<Vexa::MaxInitializedEvent>::Deregister(maxInitializedBinding);
    if (instance.Get() == this) instance.Reset();
}

void AdsManager::Init() {
    // Asks three times, so an answer missing at 10 seconds can still come at 20 or 30.
    for (float at : {10.0f, 20.0f, 30.0f})
        StartCoroutine(Delayed(
            at, [this] { GetCampaignInfo(); }, false));
    // An absent key or 0 leaves ads on; another value turns them off.
    AdsEnable = engine::PlayerPrefs::GetInt(ADS_ENABLE_KEY, 0) == 0;
    if (auto* s = Service()) s->Init();
}

// Levels are stored from 0 and compared from 1: a stored 4 is level 5. Before the data is ready
// the player counts as being on level 1.
int AdsManager::LevelNumber() {
    if (!nGame::nData::PersistentData::IsInitialized()) return 1;
    return nGame::nData::PersistentData::PlayingLevel().Value() + 1;
}

bool AdsManager::CheckConditionShowInter() const {
    return LevelNumber() >= RemoteConfigControl::monetData.inter_lv;
}
bool AdsManager::CheckConditionShowBanner() const {
    return LevelNumber() >= RemoteConfigControl::monetData.banner_level;
}
bool AdsManager::CheckInterAdsReady() const {
    auto* s = Service();
    return s && s->IsInterstitialReady();
}
bool AdsManager::CheckInternet() {
    return platform::Device::IsInternetReachable();
}
void AdsManager::ShowMessage(const std::string& msg) {
    platform::Device::ShowToast(msg);
}

// Paths that show no ad run action at once, so the game goes on; otherwise OnShowInterSuccess runs
// it later. forceAdsPosition is set after the level and AdsEnable tests, so it names the last
// request that passed them.
void AdsManager::ShowInterstitial(std::function<void()> action, const std::string& position, bool isBlendedCamp,
                                  bool ignore_ads_interval, bool isAdBreak) {
    auto run = [&action] {
        if (action) action();
    };
    if (isBlendedCamp || !AdsEnable || !CheckConditionShowInter()) {
        run();
        return;
    }
    forceAdsPosition = position;
    if (!doneAdsInterval && !ignore_ads_interval) {
        run();
        return;
    }
    // One ad at a time: a request while another ad is up must not take over its continuation.
    if (isAdsShowing) {
        run();
        return;
    }
    if (CheckInterAdsReady()) {
        if (loadingPopup) {
            loadingPopup->SetupAdsBreak(isAdBreak);
            loadingPopup->Show();
        }
        // Closed until the cooldown after this ad ends. isAdsShowing goes up before the wait, so a
        // request made during it can't replace actionFullAds.
        doneAdsInterval = false;
        actionFullAds = std::move(action);
        isAdsShowing = true;
        StartCoroutine(ShowInterstitialAfterWait(position));
        return;
    }
    // No ad is ready: the game goes on first, then the miss is logged. No cooldown starts, so the
    // next request may try right away.
    run();
    Analytics::Feature_AD_TRACK record;
    record.action_name = Analytics::Feature_AD_TRACK::ACTION_NAME::show_fail;
    record.ad_format = Analytics::Feature_AD_TRACK::Ad_Format::inter;
    record.ad_platform = Analytics::Feature_AD_TRACK::Ad_Platform::AppLovin;
    record.placement = forceAdsPosition;
    record.status_internet = CheckInternet() ? "1" : "0";
    record.network_error_info = "ad_not_ready";
    Analytics::Tracker::LogEvent(record);
}

// position is taken by value because the coroutine outlives the call that starts it.
engine::Routine AdsManager::ShowInterstitialAfterWait(std::string position) {
    co_await engine::WaitForSecondsRealtime{WAIT_BEFORE_INTERSTITIAL};
    if (auto* s = Service()) {
        engine::Ref<AdsManager> self(this);
        s->ShowInterstitial(position, [self] {
            if (AdsManager* m = self.Get()) m->OnShowInterSuccess();
        });
    } else {
        // Without a service the ad counts as over, so the popup closes and the parked action still
        // runs.
        OnShowInterSuccess();
    }
}

void AdsManager::OnShowInterSuccess() {
    if (loadingPopup) loadingPopup->Hide();
    if (actionFullAds) {
        // Moved out and cleared before the call, so a new action parked from inside it isn't
        // wiped. isAdsShowing is still up then, so an interstitial asked for from inside runs its
        // own action without an ad.
        auto action = std::move(actionFullAds);
        actionFullAds = nullptr;
        action();
    }
    RestartCooldown();
    isAdsShowing = false;
    if (onForceAdsSuccess) onForceAdsSuccess();
}

void AdsManager::ShowRewardVideo(std::function<void()> action, std::function<void()> fallback,
                                 const std::string& position) {
    auto* s = Service();
    if (s && s->IsRewardedVideoReady()) {
        actionRewarded = std::move(action);
        // Tells the close callback below whether a reward came first; if so, the close leaves
        // actionRewarded and isAdsShowing to PayReward.
        rewardPaidPending = false;
        isAdsShowing = true;
        engine::Ref<AdsManager> self(this);
        s->ShowRewardedVideo(
            position,
            [self] {
                if (AdsManager* m = self.Get()) m->OnShowRewardSuccess();
            },
            [self] {
                // Over without a reward on its way: nothing is left to pay.
                AdsManager* m = self.Get();
                if (!m) return;
                if (!m->rewardPaidPending) {
                    actionRewarded = nullptr;
                    m->isAdsShowing = false;
                }
            });
        return;
    }
    if (fallback) fallback();
    isAdsShowing = false;
    ShowMessage(NO_ADS_TOAST);
}

void AdsManager::OnShowRewardSuccess() {
    // Raised before the wait, so a close during it doesn't drop the action.
    rewardPaidPending = true;
    StartCoroutine(PayReward());
}

engine::Routine AdsManager::PayReward() {
    co_await engine::WaitForSecondsRealtime{WAIT_REWARDED};
    if (actionRewarded) {
        auto action = std::move(actionRewarded);
        actionRewarded = nullptr;
        action();
        // A paid reward also holds back the next interstitial.
        RestartCooldown();
    }
    rewardPaidPending = false;
    isAdsShowing = false;
}

void AdsManager::SetAdsInterval() {
    RestartCooldown();
}

void AdsManager::RestartCooldown() {
    doneAdsInterval = false;
    StartCoroutine(Cooldown());
}

engine::Routine AdsManager::Cooldown() {
    // The length is read as the cooldown starts, so a config change counts from the next one. With
    // 30 seconds and restarts at 0 and 20, the flag rises at 30.
    co_await engine::WaitForSecondsRealtime{static_cast<float>(RemoteConfigControl::monetData.inter_cd)};
    // The first cooldown to end opens the way, so overlapping restarts never lengthen it.
    doneAdsInterval = true;
}

engine::Routine AdsManager::Delayed(float seconds, std::function<void()> action, bool realtime) {
    if (realtime)
        co_await engine::WaitForSecondsRealtime{seconds};
    else
        co_await engine::WaitForSeconds{seconds};
    if (action) action();
}

void AdsManager::ShowBanner() {
    GameLog::Log("show banner");
    // Tested when the banner is due, not when its delay was started.
    if (!AdsEnable || !CheckConditionShowBanner()) return;
    if (auto* s = Service()) s->ShowBanner();
}

void AdsManager::HideBanner() {
    if (auto* s = Service()) s->HideBanner();
    // The placeholder follows AdsEnable, so it stays for a player who still gets ads.
    if (setBannerPlaceholderVisible) setBannerPlaceholderVisible(AdsEnable);
}

// Goes straight to the service, past ShowBanner's tests on level and AdsEnable.
void AdsManager::ToggleBannerVisibility() {
    if (auto* s = Service()) {
        if (isBannerShowing)
            s->HideBanner();
        else
            s->ShowBanner();
    }
    isBannerShowing = !isBannerShowing;
}

void AdsManager::ShowAdsDebug() {
    if (auto* n = Vexa::Advertisement::Max::MaxSdk::Network()) n->ShowMediationDebugger();
}

void AdsManager::ShowAdVisualizer() {
    Vexa::SdkDebugger::Show();
}

void AdsManager::GetCampaignInfo() {
    platform::IAttribution* service = platform::Attribution::Get();
    if (!service) return;
    engine::Ref<AdsManager> self(this);
    // The answer comes on a later frame; the audience saved at that moment is the one compared.
    service->RequestAttribution([self](std::optional<platform::AttributionInfo> info) {
        if (AdsManager* ads = self.Get()) CampaignSegmentation::Apply(info, ads->IsCheckedAdjust);
    });
}

void AdsManager::CheckResumeInterstitial(bool pause) {
    if (pause) return;
    if (nGame::nData::PersistentData::IsInitialized() && nGame::nData::PersistentData::UserType().Value() == 1) return;
    if (RemoteConfigControl::monetData.id == 3) return;
    // Readiness is tested here as well, so a resume with no ad loaded ends quietly instead of
    // being logged as a show_fail.
    if (!AdsEnable || !doneAdsInterval || !CheckInterAdsReady()) return;
    if (LevelNumber() < RemoteConfigControl::monetData.inter_lv) return;
    // Returning from a full-screen ad can be a resume too, and must not start another one.
    if (isAdsShowing || isInIAP) return;
    const bool blended =
        nGame::nData::PersistentData::IsInitialized() && nGame::nData::PersistentData::UserType().Value() == 1;
    // The interval was tested above, so ignoring it skips nothing. No one waits for this ad, hence
    // the empty action.
    ShowInterstitial([] {}, "quick_break", blended, true, false);
}

}  // namespace Ads
