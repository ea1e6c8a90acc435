/*
 * Answers SDK questions by asking whichever hook the game has registered, looked up anew on each
 * call, so a hook registered or dropped later takes effect at once. Even a plain Exist test goes
 * through ServiceLocator::Global, which creates the global locator when there is none.
 */
#include "vexa/core/HookFacades.h"

#include "vexa/core/Debugger.h"
#include "vexa/core/HookInterfaces.h"

namespace Vexa {

bool FirebaseTrackingUtility::Exist() {
    if (IGlobalService<IFirebaseTracking>::Exist()) return true;
    Debugger::LogError("FirebaseTracking is not initialized");
    return false;
}

void FirebaseTrackingUtility::LogEvent(const ITrackingScript& trackingElement) {
    // With no tracker the event is dropped, not queued; Exist has already logged the error.
    if (Exist()) IGlobalService<IFirebaseTracking>::Global()->LogEvent(trackingElement);
}

void FirebaseTrackingUtility::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    if (Exist()) IGlobalService<IFirebaseTracking>::Global()->SetUserProperty(propertyName, propertyValue);
}

bool AntiCheat::IsCheater() {
    // The && stops before Global() when nothing is registered, so a null pointer is not
    // dereferenced.
    return IGlobalService<IAntiCheat>::Exist() && IGlobalService<IAntiCheat>::Global()->IsCheater();
}

bool RemoveAdsStatus::IsRemoveAds() {
    return IGlobalService<IRemoveAdsStatus>::Exist() && IGlobalService<IRemoveAdsStatus>::Global()->IsRemoveAds();
}

bool AdLoadPermission::CanLoadInterstitial() {
    // A missing hook means permission here, so ads load unless the game objects.
    if (!IGlobalService<IAdInterstitialLoadPermission>::Exist()) return true;
    return IGlobalService<IAdInterstitialLoadPermission>::Global()->CanLoad();
}

bool AdLoadPermission::CanLoadRewarded() {
    if (!IGlobalService<IAdRewardedLoadPermission>::Exist()) return true;
    return IGlobalService<IAdRewardedLoadPermission>::Global()->CanLoad();
}

bool TestEnvironment::IsTestEnvironment() {
    return IGlobalService<ITestEnvironment>::Exist() && IGlobalService<ITestEnvironment>::Global()->IsTestEnvironment();
}

}  // namespace Vexa
