#pragma once
// The default provider: one interstitial unit, one rewarded unit and the
// banner, from one AdUnitData record. The loaders exist once the network has
// reported it started; before that nothing is ready.
#include <functional>
#include <memory>
#include <vector>

#include "vexa/advertisement/max/AdData.h"
#include "vexa/advertisement/max/AdProviderServices.h"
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
    AdProviderServices services;
    BannerHandler banner;
};

}  // namespace Vexa::Advertisement::Max
