/*
 * Holds the wiring a provider needs around its loaders. Register creates the services and
 * publishes the shared ones in the global registries; StartNetwork then subscribes to the start
 * report and starts the network. Callbacks that may outlive this object hold a weak token and do
 * nothing once it has expired.
 */
#include "vexa/advertisement/max/AdProviderServices.h"

#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/AdsTestDevicesProvider.h"

namespace Vexa::Advertisement::Max {

AdProviderServices::~AdProviderServices() {
    // The network may have been replaced (tests do); only ours holds the subscription.
    if (subscribedNetwork && initSubscription && MaxSdk::Network() == subscribedNetwork)
        subscribedNetwork->Callbacks().initialized.Remove(initSubscription);
}

void AdProviderServices::Register(UnitList interstitialIds, UnitList rewardedIds) {
    // The token is the last member declared and so the first destroyed, which makes both lists
    // answer empty before the other services go.
    std::weak_ptr<int> weak = alive;
    debuggerInterstitial = std::make_shared<DebuggerIdsFrom<IDebuggerInterstitialProvider>>(
        [weak, ids = std::move(interstitialIds)] { return weak.expired() ? std::vector<AdUnit*>{} : ids(); });
    debuggerRewarded = std::make_shared<DebuggerIdsFrom<IDebuggerRewardProvider>>(
        [weak, ids = std::move(rewardedIds)] { return weak.expired() ? std::vector<AdUnit*>{} : ids(); });
    IDebuggerInterstitialProvider::Register(debuggerInterstitial);
    IDebuggerRewardProvider::Register(debuggerRewarded);
    showingState = std::make_shared<AdFullscreenShowingState>();
    IAdFullScreenShowingState::Register(showingState);
    adRevenueTracking = std::make_unique<AdRevenueTracking>();
    admobBiddingIdsProvider = std::make_shared<AdmobBiddingIdsProvider>();
    IAdmobBiddingIdsProvider::Register(admobBiddingIdsProvider);
    eventBusRaiser = std::make_unique<AdEventBusRaiser>();
}

void AdProviderServices::StartNetwork(platform::IAdNetwork& network, std::function<void()> onInitialized) {
    subscribedNetwork = &network;
    initSubscription = network.Callbacks().initialized.Add(
        [weak = std::weak_ptr<int>(alive), onInitialized = std::move(onInitialized)] {
            if (!weak.expired()) onInitialized();
        });
    // Subscription and test devices come before InitializeSdk, so a start reported during that
    // call still reaches the handler.
    network.SetTestDeviceAdvertisingIds(AdsTestDevicesProvider::TestDevices());
    network.InitializeSdk();
}

}  // namespace Vexa::Advertisement::Max
