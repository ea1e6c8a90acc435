/*
 * Listens to the revenue callbacks of the three ad formats and passes each paid impression to
 * analytics and attribution. The constructor subscribes and the destructor unsubscribes, both on
 * the network found at construction. The last parameter set sent to analytics stays readable
 * through Parameters.
 */
#include "vexa/advertisement/max/AdRevenueTracking.h"

#include <algorithm>
#include <sstream>

#include "platform/Attribution.h"
#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/Debugger.h"
#include "vexa/core/HookFacades.h"
#include "vexa/core/HookInterfaces.h"

namespace Vexa::Advertisement::Max {

AdRevenueTracking::AdRevenueTracking() {
    _parameters = {{"ad_platform", std::string("APPLOVIN")}};
    network = MaxSdk::Network();
    // Without a network the pointer stays null, nothing is subscribed and the destructor has
    // nothing to undo.
    if (!network) return;
    auto& c = network->Callbacks();
    // The handlers capture this object directly, with no lifetime token, so the destructor has to
    // remove them. The text passed along becomes the "ad_format" value.
    interstitialId = c.interstitial.revenuePaid.Add(
        [this](const std::string&, const platform::AdInfo& info) { ImpressionSuccessEvent(&info, "Interstitial"); });
    rewardedId = c.rewarded.revenuePaid.Add(
        [this](const std::string&, const platform::AdInfo& info) { ImpressionSuccessEvent(&info, "Rewarded_Video"); });
    bannerId = c.banner.revenuePaid.Add(
        [this](const std::string&, const platform::AdInfo& info) { ImpressionSuccessEvent(&info, "Banner"); });
}

AdRevenueTracking::~AdRevenueTracking() {
    // The network may have been handed back already; only unsubscribe from the one still in use.
    if (!network || MaxSdk::Network() != network) return;
    auto& c = network->Callbacks();
    c.interstitial.revenuePaid.Remove(interstitialId);
    c.rewarded.revenuePaid.Remove(rewardedId);
    c.banner.revenuePaid.Remove(bannerId);
}

void AdRevenueTracking::ImpressionSuccessEvent(const platform::AdInfo* adInfo, const std::string& format) {
    // Returns before the parameters are replaced, so Parameters keeps the previous impression's
    // values.
    if (!adInfo || AntiCheat::IsCheater()) return;
    const double revenue = adInfo->revenue;
    // The whole set is replaced, so nothing carries over from the previous impression, and both
    // analytics events below send the same values.
    _parameters = {
        {"ad_platform", std::string("APPLOVIN")},
        {"currency", std::string("usd")},
        {"value", revenue},
        {"ad_unit_name", adInfo->adUnitId},
        {"ad_network", adInfo->networkName},
        {"ad_format", format},
        {"placement", AdStatic::GetAdsPosition()},
        {"ad_unit_network_id", adInfo->networkPlacement},
    };
    auto* analytics = platform::Analytics::Get();
    if (analytics) analytics->LogEvent("paid_ad_impression", _parameters);

    // The match is exact and case-sensitive: "AdMob" is listed, "admob" is not.
    const bool listed = std::any_of(NetworkAdmob.begin(), NetworkAdmob.end(),
                                    [&](const char* name) { return adInfo->networkName == name; });
    bool biddingPlacement = false;
    if (listed)
        if (auto* bidding = IAdmobBiddingIdsProvider::Global())
            biddingPlacement = bidding->ContainsId(adInfo->networkPlacement);
    // A network outside the list gets both events. For "AdMob", the second event is sent only if
    // the bidding list contains the network placement; with no bidding provider registered the
    // flag stays false and just "paid_ad_impression" goes out.
    if ((!listed || biddingPlacement) && analytics) analytics->LogEvent("ad_impression", _parameters);

    if (auto* attribution = platform::Attribution::Get()) {
        platform::AttributionAdRevenue record;
        record.source = "applovin_max_sdk";
        record.revenue = revenue;
        record.currency = "USD";
        record.network = adInfo->networkName;
        record.adUnit = adInfo->adUnitId;
        // This is the placement reported with the ad, whereas the analytics "placement" above is
        // the game's position from AdStatic.
        record.placement = adInfo->placement;
        attribution->TrackAdRevenue(record);
    }
    std::ostringstream text;
    text << "Track Event Revenue Paid: " << revenue << " USD";
    AdDebugger::Log(text.str());
}

}  // namespace Vexa::Advertisement::Max
