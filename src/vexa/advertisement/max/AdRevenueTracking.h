#pragma once
// Turns every paid impression the mediation network reports into revenue
// records: "paid_ad_impression" (and, unless a listed network filled it through
// a placement outside its bidding list, "ad_impression") for analytics, and an
// ad-revenue record for attribution. Nothing is sent from a cheater's device.
#include <array>
#include <string>

#include "platform/AdNetwork.h"
#include "platform/Analytics.h"

namespace Vexa::Advertisement::Max {

class AdRevenueTracking {
public:
    // The names under which the mediation network reports the listed networks.
    static constexpr std::array<const char*, 5> NetworkAdmob = {"Google AdMob", "Google AdMob Native", "AdMob Native",
                                                                "AdMob", "Google Ad Manager"};

    // Subscribes to the revenue callbacks of the network in use.
    AdRevenueTracking();
    ~AdRevenueTracking();
    AdRevenueTracking(const AdRevenueTracking&) = delete;
    AdRevenueTracking& operator=(const AdRevenueTracking&) = delete;

    void ImpressionSuccessEvent(const platform::AdInfo* adInfo, const std::string& format);
    const platform::AnalyticsParameters& Parameters() const { return _parameters; }

private:
    platform::AnalyticsParameters _parameters;
    platform::IAdNetwork* network = nullptr;
    int interstitialId = 0;
    int rewardedId = 0;
    int bannerId = 0;
};

}  // namespace Vexa::Advertisement::Max
