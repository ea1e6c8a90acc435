#pragma once
// The default provider: one interstitial unit, one rewarded unit and the
// banner, from one AdUnitData record. The loaders exist once the network has
// reported it started; before that nothing is ready.
#include <functional>
#include <memory>
#include <vector>

#include "vexa/advertisement/max/AdData.h"
#include "vexa/advertisement/max/AdListeners.h"
#include "vexa/advertisement/max/AdProviderHooks.h"
#include "vexa/advertisement/max/AdRevenueTracking.h"
#include "vexa/advertisement/max/AdmobBiddingIdsProvider.h"
#include "vexa/advertisement/max/BannerHandler.h"
#include "vexa/advertisement/max/CompareWithInterWhenShowRewardedPermission.h"
#include "vexa/advertisement/max/DefaultLoaders.h"
#include "vexa/advertisement/max/IAdProvider.h"

namespace Vexa::Advertisement::Max {

class AdMaxDefault : public IAdProvider {
public:
    AdUnitData ADUnitData;

    AdMaxDefault() = default;
    explicit AdMaxDefault(AdUnitData data) : ADUnitData(std::move(data)) {}
    ~AdMaxDefault() override;

    void Configure(const AdUnitData& data) { ADUnitData = data; }

    void Init() override;
    bool IsInterstitialReady() override;
    bool ShowInterstitial(std::function<void()> onClose) override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo(std::function<void()> onReceive) override;
    void ShowRewardedVideo(std::function<void()> onReceive, std::function<void()> onEnd) override;
    bool IsBannerShowing() override { return banner.IsShowing(); }
    void ShowBanner() override { banner.Show(); }
    void HideBanner() override { banner.Hide(); }
    void DestroyBanner() override { banner.Destroy(); }

    // The debugger's ad unit lists; empty before the network has started.
    std::vector<AdUnit*> InterstitialIds();
    std::vector<AdUnit*> RewardedIds();

    InterstitialDefault* Interstitial() { return interstitial.get(); }
    RewardVideoDefault* RewardedVideo() { return rewardedVideo.get(); }
    const CompareWithInterWhenShowRewardedPermission& ComparePermission() const { return compare; }

private:
    void OnSdkInitialized();

    CompareWithInterWhenShowRewardedPermission compare;
    std::unique_ptr<InterstitialDefault> interstitial;
    std::unique_ptr<RewardVideoDefault> rewardedVideo;
    BannerHandler banner;
    std::shared_ptr<AdFullscreenShowingState> showingState;
    std::unique_ptr<AdEventBusRaiser> eventBusRaiser;
    std::unique_ptr<AdRevenueTracking> adRevenueTracking;
    std::shared_ptr<AdmobBiddingIdsProvider> admobBiddingIdsProvider;
    std::shared_ptr<IDebuggerInterstitialProvider> debuggerInterstitial;
    std::shared_ptr<IDebuggerRewardProvider> debuggerRewarded;
    int initSubscription = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace Vexa::Advertisement::Max
