#pragma once
// Static facades over the optional hooks: each reads the global locator on
// every call and answers with a safe default when nothing is registered. They
// test Exist first, so the default path never logs the "is null!" line.
#include <string>

namespace Vexa {

class ITrackingScript;

class FirebaseTrackingUtility {
public:
    // False, with the error line "FirebaseTracking is not initialized", when no tracker is registered.
    static bool Exist();
    static void LogEvent(const ITrackingScript& trackingElement);
    static void SetUserProperty(const std::string& propertyName, const std::string& propertyValue);
};

class AntiCheat {
public:
    static bool IsCheater();  // false without a registered IAntiCheat
};

class RemoveAdsStatus {
public:
    static bool IsRemoveAds();  // false without a registered IRemoveAdsStatus
};

class AdLoadPermission {
public:
    static bool CanLoadInterstitial();  // true without a registered permission
    static bool CanLoadRewarded();      // true without a registered permission
};

class TestEnvironment {
public:
    static bool IsTestEnvironment();  // false without a registered ITestEnvironment
};

}  // namespace Vexa
