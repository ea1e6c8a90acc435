#pragma once
// The SDK's ad service as the game sees it: start, readiness, interstitials,
// rewarded videos and the banner. The ad layer implements it.
#include <functional>
#include <string>

#include "vexa/core/IGlobalService.h"

namespace Vexa {

class IAdService : public IGlobalService<IAdService> {
public:
    virtual ~IAdService() = default;
    virtual void Init() = 0;
    virtual bool IsInterstitialReady() = 0;
    // `onClose` (possibly empty) is called once, whatever happens.
    virtual bool ShowInterstitial(const std::string& placement, std::function<void()> onClose) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    // `onReceive` (possibly empty) is called only when the reward is granted.
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive) = 0;
    // The same, and `onEnd` (possibly empty) once the video is over however it
    // ended: closed, failed, or nothing shown. A service that cannot tell never calls it.
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive,
                                   std::function<void()> onEnd) {
        (void)onEnd;
        ShowRewardedVideo(placement, std::move(onReceive));
    }
    virtual bool IsBannerShowing() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

}  // namespace Vexa

VEXA_TYPE_NAME(Vexa::IAdService, "Vexa", "IAdService")
