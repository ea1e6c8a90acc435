#pragma once
// The bid-floor provider: per full-screen format a ladder of a default unit and
// floor-priced units (BidfloorLadders.h), the floors from the remote table, and
// the banner. The ladders exist once the network has reported it started.
#include <functional>
#include <memory>
#include <vector>

#include "vexa/advertisement/max/AdData.h"
#include "vexa/advertisement/max/AdProviderServices.h"
#include "vexa/advertisement/max/AdUnitEcpmDictionary.h"
#include "vexa/advertisement/max/BannerHandler.h"
#include "vexa/advertisement/max/BidfloorLadders.h"
#include "vexa/advertisement/max/IAdProvider.h"

namespace Vexa::Advertisement::Max {

class AdMaxBidfloorSuper : public IAdProvider {
public:
    static constexpr const char* MAX_BIDFLOOR_SUPER_REMOTE_CONFIG_KEY = "max_bidfloor_super_remote_config_key";

    AdMaxBidfloorSuper() = default;
    explicit AdMaxBidfloorSuper(BFSuperConfig config) : Config(std::make_unique<BFSuperConfig>(std::move(config))) {}

    void Configure(const BFSuperConfig& config) { Config = std::make_unique<BFSuperConfig>(config); }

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

    // The debugger's ad unit lists; empty while the ladder does not exist.
    std::vector<AdUnit*> InterstitialIds();
    std::vector<AdUnit*> RewardedIds();

    InterstitialBidfloorSuper* Interstitial() { return interstitial.get(); }
    RewardedBIdfloorSuper* RewardedVideo() { return rewardedVideo.get(); }
    AdUnitEcpmDictionary* EcpmPrizeDictionary() { return ecpmPrizeDictionary.get(); }
    bool IsInitialized() const { return _isInitialized; }

    // How the game gets this provider built when the remote values select it.
    static void InstallAsBidfloorProvider();

    std::unique_ptr<BFSuperConfig> Config;

private:
    void OnSdkInitialized();

    std::shared_ptr<AdUnitEcpmDictionary> ecpmPrizeDictionary;
    bool _isInitialized = false;
    std::unique_ptr<InterstitialBidfloorSuper> interstitial;
    std::unique_ptr<RewardedBIdfloorSuper> rewardedVideo;
    AdProviderServices services;
    BannerHandler banner{false};
};

}  // namespace Vexa::Advertisement::Max
