#pragma once
// The seams of the SDK: the game plugs its remote configuration reader, its
// analytics tracker and its country flag in through these, and the ad layer
// publishes its own parts through them. Each is found on the global locator
// (IGlobalService of itself); the facades in HookFacades.h give a safe default
// when nothing is registered.
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "vexa/core/EAdFormat.h"
#include "vexa/core/IGlobalService.h"

namespace Vexa {

class ITrackingScript;

class IRemoteConfig : public IGlobalService<IRemoteConfig> {
public:
    virtual ~IRemoteConfig() = default;
    virtual bool IsDataFetched() = 0;
    virtual std::string GetRemoteConfigData(const std::string& key, const std::string& defaultValue = {}) = 0;
};

class IFirebaseTracking : public IGlobalService<IFirebaseTracking> {
public:
    virtual ~IFirebaseTracking() = default;
    virtual void LogEvent(const std::string& eventName, const platform::AnalyticsParameters& parameters) = 0;
    // Sends the record's own name and parameters. (An implementation that
    // overrides only the first form needs `using IFirebaseTracking::LogEvent;`.)
    virtual void LogEvent(const ITrackingScript& trackingElement);
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
};

class IAntiCheat : public IGlobalService<IAntiCheat> {
public:
    virtual ~IAntiCheat() = default;
    virtual bool IsCheater() = 0;
};

class IAdjustTracking : public IGlobalService<IAdjustTracking> {
public:
    virtual ~IAdjustTracking() = default;
    virtual void TrackEvent(const std::string& adjustToken) = 0;
};

class IRemoveAdsStatus : public IGlobalService<IRemoveAdsStatus> {
public:
    virtual ~IRemoveAdsStatus() = default;
    virtual bool IsRemoveAds() = 0;
};

class IAdInterstitialLoadPermission : public IGlobalService<IAdInterstitialLoadPermission> {
public:
    virtual ~IAdInterstitialLoadPermission() = default;
    virtual bool CanLoad() = 0;
};

class IAdRewardedLoadPermission : public IGlobalService<IAdRewardedLoadPermission> {
public:
    virtual ~IAdRewardedLoadPermission() = default;
    virtual bool CanLoad() = 0;
};

class ITestEnvironment : public IGlobalService<ITestEnvironment> {
public:
    virtual ~ITestEnvironment() = default;
    virtual bool IsTestEnvironment() = 0;
};

class IAdFullScreenShowingState : public IGlobalService<IAdFullScreenShowingState> {
public:
    virtual ~IAdFullScreenShowingState() = default;
    virtual bool IsShowing() = 0;
};

class IAdShowFailNotReadyTracking : public IGlobalService<IAdShowFailNotReadyTracking> {
public:
    virtual ~IAdShowFailNotReadyTracking() = default;
    virtual void Track(const std::string& position, EAdFormat adFormat) = 0;
};

class IAdVisualizer : public IGlobalService<IAdVisualizer> {
public:
    virtual ~IAdVisualizer() = default;
    virtual void Show() = 0;
};

class IAdmobBiddingIdsProvider : public IGlobalService<IAdmobBiddingIdsProvider> {
public:
    virtual ~IAdmobBiddingIdsProvider() = default;
    virtual std::vector<std::string> Ids() = 0;
    virtual bool ContainsId(const std::string& id) = 0;
};

}  // namespace Vexa

VEXA_TYPE_NAME(Vexa::IRemoteConfig, "Vexa", "IRemoteConfig")
VEXA_TYPE_NAME(Vexa::IFirebaseTracking, "Vexa", "IFirebaseTracking")
VEXA_TYPE_NAME(Vexa::IAntiCheat, "Vexa", "IAntiCheat")
VEXA_TYPE_NAME(Vexa::IAdjustTracking, "Vexa", "IAdjustTracking")
VEXA_TYPE_NAME(Vexa::IRemoveAdsStatus, "Vexa", "IRemoveAdsStatus")
VEXA_TYPE_NAME(Vexa::IAdInterstitialLoadPermission, "Vexa", "IAdInterstitialLoadPermission")
VEXA_TYPE_NAME(Vexa::IAdRewardedLoadPermission, "Vexa", "IAdRewardedLoadPermission")
VEXA_TYPE_NAME(Vexa::ITestEnvironment, "Vexa", "ITestEnvironment")
VEXA_TYPE_NAME(Vexa::IAdFullScreenShowingState, "Vexa", "IAdFullScreenShowingState")
VEXA_TYPE_NAME(Vexa::IAdShowFailNotReadyTracking, "Vexa", "IAdShowFailNotReadyTracking")
VEXA_TYPE_NAME(Vexa::IAdVisualizer, "Vexa", "IAdVisualizer")
VEXA_TYPE_NAME(Vexa::IAdmobBiddingIdsProvider, "Vexa", "IAdmobBiddingIdsProvider")
