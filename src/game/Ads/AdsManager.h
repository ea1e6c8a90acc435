#pragma once
// The game's one entry point to ads. Every screen asks it for an interstitial,
// a rewarded video or the banner with a placement and a continuation; it
// applies the game's rules (level gate, cooldown, removed ads, readiness),
// shows the loading popup before an interstitial and talks to the SDK's ad
// service. No ad is ever required: an interstitial's continuation always runs
// exactly once, and a missing video runs its fallback.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "vexa/core/EventBinding.h"
#include "vexa/core/Events.h"

namespace Ads {

// The loading popup shown around an interstitial; the popup launcher plugs the
// real one in. Without one nothing is drawn and the rules still hold.
class IAdsLoadingPopup {
public:
    virtual ~IAdsLoadingPopup() = default;
    // The extra-coin badge shows only for an ad break.
    virtual void SetupAdsBreak(bool isAdBreak) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class AdsManager : public engine::Component {
public:
    static constexpr const char* ADS_ENABLE_KEY = "Ads_Enable";
    static constexpr float WAIT_BEFORE_INTERSTITIAL = 1.0f;  // seconds of real time
    static constexpr float WAIT_REWARDED = 0.3f;             // seconds of real time
    static constexpr float BANNER_DELAY = 2.0f;              // seconds of game time
    static constexpr const char* NO_ADS_TOAST = "No ads available";

    static AdsManager* Instance() { return instance.Get(); }

    // Hooks of neighbouring parts, empty until those parts plug in.
    static inline std::shared_ptr<IAdsLoadingPopup> loadingPopup;
    // Counts a closed interstitial for attribution.
    static inline std::function<void()> onForceAdsSuccess;
    // The HUD's bottom banner placeholder, shown only while ads are on.
    static inline std::function<void(bool)> setBannerPlaceholderVisible;

    bool AdsEnable = false;
    bool doneAdsInterval = true;
    bool isBannerShowing = false;
    bool isAdsShowing = false;
    bool isInIAP = false;
    // A campaign segmentation has run on a delivered attribution answer in this run.
    bool IsCheckedAdjust = false;
    static inline std::string forceAdsPosition;

    void Init();
    void ShowInterstitial(std::function<void()> action, const std::string& position, bool isBlendedCamp = false,
                          bool ignore_ads_interval = false, bool isAdBreak = false);
    void ShowRewardVideo(std::function<void()> action, std::function<void()> fallback, const std::string& position);
    void ShowBanner();
    void HideBanner();
    void ToggleBannerVisibility();
    void SetAdsInterval();

    // The level number is the saved level plus one.
    static int LevelNumber();
    bool CheckConditionShowInter() const;
    bool CheckConditionShowBanner() const;
    bool CheckConditionShowReward() const { return true; }
    bool CheckInterAdsReady() const;
    static bool CheckInternet();
    static void ShowMessage(const std::string& msg);
    void ShowAdsDebug();
    void ShowAdVisualizer();
    // The campaign segmentation on a fresh attribution answer; run 10, 20 and 30 s
    // after Init and once more when the country lookup answers.
    void GetCampaignInfo();

    // The resume rule ("quick_break"); the game manager calls it when the app comes back.
    void CheckResumeInterstitial(bool pause);

    // What is pending, for tests and the developer panel.
    static bool HasPendingInterstitial() { return static_cast<bool>(actionFullAds); }
    static bool HasPendingReward() { return static_cast<bool>(actionRewarded); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnShowInterSuccess();
    void OnShowRewardSuccess();
    void RestartCooldown();
    engine::Routine ShowInterstitialAfterWait(std::string position);
    engine::Routine PayReward();
    engine::Routine Cooldown();
    engine::Routine Delayed(float seconds, std::function<void()> action, bool realtime);

    static inline engine::Ref<AdsManager> instance;
    static inline std::function<void()> actionRewarded;
    static inline std::function<void()> actionFullAds;
    std::shared_ptr<Vexa::EventBinding<Vexa::MaxInitializedEvent>> maxInitializedBinding;
    bool rewardPaidPending = false;
};

}  // namespace Ads
