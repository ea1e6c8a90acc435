#pragma once
// The surface of the ad mediation SDK as the ad layer calls it: start-up with
// test devices and global extra parameters, interstitials and rewarded ads per
// ad unit id (load, readiness, show with a placement, extra parameters), one
// banner per ad unit id at the bottom centre, the network's own debugger
// screen, and multicast callbacks per format.
//
// Every callback arrives on the main thread on a later frame than the call
// that caused it, never inside that call.
#include <string>
#include <vector>

#include "platform/AdEvent.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* ToString(AdFormat format);

// What the network tells about one ad.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;       // the mediated network that filled it
    std::string networkPlacement;  // that network's own placement id
    std::string placement;         // the placement given to Show; empty before
    double revenue = 0.0;          // US dollars for one impression
};

struct AdErrorInfo {
    std::string message;                 // the mediation's own message
    std::string mediatedNetworkMessage;  // what the mediated network said, may be empty
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

// Callbacks of interstitials; rewarded ads add the reward.
struct AdFullscreenEvents {
    AdEvent<std::string, AdInfo> loaded;
    AdEvent<std::string, AdErrorInfo> loadFailed;
    AdEvent<std::string, AdInfo> displayed;
    AdEvent<std::string, AdErrorInfo, AdInfo> displayFailed;
    AdEvent<std::string, AdInfo> hidden;
    AdEvent<std::string, AdInfo> clicked;
    AdEvent<std::string, AdInfo> revenuePaid;
};

struct AdRewardedEvents : AdFullscreenEvents {
    AdEvent<std::string, AdReward, AdInfo> rewardReceived;
};

struct AdBannerEvents {
    AdEvent<std::string, AdInfo> loaded;
    AdEvent<std::string, AdErrorInfo> loadFailed;
    AdEvent<std::string, AdInfo> clicked;
    AdEvent<std::string, AdInfo> expanded;
    AdEvent<std::string, AdInfo> collapsed;
    AdEvent<std::string, AdInfo> revenuePaid;
};

struct AdNetworkCallbacks {
    AdEvent<> initialized;
    AdFullscreenEvents interstitial;
    AdRewardedEvents rewarded;
    AdBannerEvents banner;
};

enum class AdBannerPosition { BottomCenter };
const char* ToString(AdBannerPosition position);

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual AdNetworkCallbacks& Callbacks() = 0;

    // Start-up. `initialized` is raised on a later frame; calls before it answer with failures.
    virtual void SetTestDeviceAdvertisingIds(const std::vector<std::string>& ids) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "",
                                  const std::string& customData = "") = 0;
    virtual void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                               const std::string& value) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "",
                                const std::string& customData = "") = 0;
    virtual void SetRewardedAdExtraParameter(const std::string& adUnitId, const std::string& key,
                                             const std::string& value) = 0;

    virtual void CreateBanner(const std::string& adUnitId, AdBannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    // Opens the network's own debugger screen.
    virtual void ShowMediationDebugger() = 0;
};

}  // namespace platform
