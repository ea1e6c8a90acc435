#pragma once
// What an ad provider offers the ad service. Callbacks may be empty.
#include <functional>

namespace Vexa::Advertisement::Max {

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual void Init() = 0;
    virtual bool IsInterstitialReady() = 0;
    // `onClose` runs once: when the ad closes, fails to display, or at once when nothing is shown.
    virtual bool ShowInterstitial(std::function<void()> onClose) = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo(std::function<void()> onReceive) = 0;
    // The same, and `onEnd` once the video (or what was shown in its place) is over, or at once when nothing is shown.
    virtual void ShowRewardedVideo(std::function<void()> onReceive, std::function<void()> onEnd) {
        ShowRewardedVideo(std::move(onReceive));
        if (onEnd) onEnd();
    }
    virtual bool IsBannerShowing() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
};

}  // namespace Vexa::Advertisement::Max
