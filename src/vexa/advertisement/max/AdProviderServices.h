#pragma once
// What every ad provider registers while it lives: the debugger's ad unit
// lists, the full-screen showing state, revenue tracking, the bidding ids, the
// event-bus raiser, and its subscription to the network's start. Both providers
// hold one of these, so the lists and the start-up wiring are written once.
#include <functional>
#include <memory>
#include <vector>

#include "vexa/advertisement/max/AdListeners.h"
#include "vexa/advertisement/max/AdProviderHooks.h"
#include "vexa/advertisement/max/AdRevenueTracking.h"
#include "vexa/advertisement/max/AdmobBiddingIdsProvider.h"

namespace platform {
class IAdNetwork;
}

namespace Vexa::Advertisement::Max {

class AdProviderServices {
public:
    using UnitList = std::function<std::vector<AdUnit*>()>;

    AdProviderServices() = default;
    AdProviderServices(const AdProviderServices&) = delete;
    AdProviderServices& operator=(const AdProviderServices&) = delete;
    ~AdProviderServices();

    // Registers the services; the lists answer nothing once this is gone,
    // since the registry may outlive the provider.
    void Register(UnitList interstitialIds, UnitList rewardedIds);

    // Subscribes `onInitialized` to the network's start (dropped with this),
    // passes the test devices and starts the network.
    void StartNetwork(platform::IAdNetwork& network, std::function<void()> onInitialized);

private:
    std::shared_ptr<AdFullscreenShowingState> showingState;
    std::unique_ptr<AdEventBusRaiser> eventBusRaiser;
    std::unique_ptr<AdRevenueTracking> adRevenueTracking;
    std::shared_ptr<AdmobBiddingIdsProvider> admobBiddingIdsProvider;
    std::shared_ptr<IDebuggerInterstitialProvider> debuggerInterstitial;
    std::shared_ptr<IDebuggerRewardProvider> debuggerRewarded;
    platform::IAdNetwork* subscribedNetwork = nullptr;
    int initSubscription = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace Vexa::Advertisement::Max
