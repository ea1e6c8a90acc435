#pragma once
// The ad service the game finds as IAdService: an engine component that
// registers itself when created and forwards every operation to its provider.
// Until a provider exists nothing is ready and requests only warn.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "vexa/advertisement/max/AdData.h"
#include "vexa/advertisement/max/AdEnums.h"
#include "vexa/advertisement/max/IAdProvider.h"
#include "vexa/core/IAdService.h"

namespace Vexa::Advertisement::Max {

class AdServiceBase : public engine::Component, public IAdService {
public:
    bool IsInterstitialReady() override;
    bool ShowInterstitial(const std::string& placement, std::function<void()> onClose) override;
    bool IsRewardedVideoReady() override;
    void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive) override;
    void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive,
                           std::function<void()> onEnd) override;
    bool IsBannerShowing() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    virtual IAdProvider* Provider() = 0;

protected:
    void Awake() override;

private:
    bool IsRemoveAds();
};

// Chooses the provider from the remote "ad_provider_key" and "ad_max_data"
// (or the AdConfigMax fallback asset) once the remote values are in.
class VexaAd_MaxMaster : public AdServiceBase {
public:
    // Builds the bid-floor provider; set by the bid-floor layer. Without one a
    // bid-floor selection logs an error and builds nothing.
    using BidfloorFactory = std::function<std::unique_ptr<IAdProvider>(const BFSuperConfig&)>;
    static void SetBidfloorFactory(BidfloorFactory factory);

    AdConfigMax* Config = nullptr;
    EAdProvider AdProviderType = EAdProvider::Default;
    std::optional<Max::AdData> AdData;

    void Init() override;
    IAdProvider* Provider() override { return provider.get(); }

private:
    engine::Routine SelectProvider();

    bool started = false;
    std::unique_ptr<IAdProvider> provider;
};

// Always the default provider with the AdConfig_MaxDefault ids.
class AdService_MaxDefault : public AdServiceBase {
public:
    void Init() override;
    IAdProvider* Provider() override { return provider.get(); }

private:
    std::unique_ptr<IAdProvider> provider;
};

// Always the bid-floor provider, which is never handed a configuration.
class AdService_MaxBidfloorSuper : public AdServiceBase {
public:
    void Init() override;
    IAdProvider* Provider() override { return provider.get(); }

private:
    std::unique_ptr<IAdProvider> provider;
};

}  // namespace Vexa::Advertisement::Max
