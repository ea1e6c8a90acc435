/*
 * Checks what is reported when an ad earns revenue. AdRevenueTracking takes an ad's info, either
 * by direct call or from the network's revenue callbacks, and sends analytics events and one
 * attribution record, both captured here in memory. Whether the second analytics event goes out
 * depends on the network name and on a remotely configured list of bidding ids. The fixture
 * installs the recorders and that list before a test builds its tracker.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdLayerFixture.h"
#include "platform/Attribution.h"
#include "vexa/advertisement/max/AdRevenueTracking.h"
#include "vexa/advertisement/max/AdStatic.h"
#include "vexa/advertisement/max/AdmobBiddingIdsProvider.h"

using namespace Vexa;
using namespace Vexa::Advertisement::Max;
using Ids = std::vector<std::string>;

namespace {

// Registered as the anti-cheat service, it makes the tracker treat the player as a cheater.
struct Cheater : IAntiCheat {
    bool IsCheater() override { return true; }
};

TEST(AdmobBiddingIds, ParsingDropsSpacesAndEmptyParts) {
    struct Case {
        const char* value;
        // No value and an empty list are different results: a blank string gives nullopt, while
        // "|" has parts that are all empty and gives a list with no ids. Spaces are also dropped
        // inside an id, so "ca-app pub/1" becomes "ca-apppub/1".
        std::optional<Ids> ids;
    };
    const std::vector<Case> cases = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"a", Ids{"a"}},
        {" a | b ||c ", Ids{"a", "b", "c"}},
        {"ca-app pub/1 | x", Ids{"ca-apppub/1", "x"}},
        {"|", Ids{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(AdmobBiddingIdsProvider::Parse(c.value), c.ids);
    }
}

class RevenueTracking : public vexatest::AdLayerFixture {
public:
    void SetUp() override {
        // The base comes first because it creates the remote configuration that the last line
        // writes to.
        AdLayerFixture::SetUp();
        platform::Analytics::Set(analytics);
        platform::Attribution::Set(attribution);
        IAdmobBiddingIdsProvider::Register(bidding);
        remote->values["id_Admob_Bidding"] = "ca-pub-1 | CA-PUB-2";
    }
    void TearDown() override {
        // The analytics and attribution targets are global, so they are cleared here to keep this
        // fixture's recorders from receiving later tests' events.
        platform::Analytics::Set(nullptr);
        platform::Attribution::Set(nullptr);
        AdLayerFixture::TearDown();
    }
    Ids EventNames() {
        Ids out;
        for (const auto& e : analytics->Events())
            out.push_back(e.name);
        return out;
    }
    static platform::AdInfo Info(std::string network, std::string placementId) {
        return {"unit-1", std::move(network), std::move(placementId), "mediation-placement", 0.0025};
    }

    // gtest builds a new fixture object for each test, so the recorders start empty.
    std::shared_ptr<platform::MemoryAnalytics> analytics = std::make_shared<platform::MemoryAnalytics>();
    std::shared_ptr<platform::MemoryAttribution> attribution = std::make_shared<platform::MemoryAttribution>();
    std::shared_ptr<AdmobBiddingIdsProvider> bidding = std::make_shared<AdmobBiddingIdsProvider>();
};

TEST_F(RevenueTracking, AdImpressionFollowsTheNetworkAndItsBiddingList) {
    // The paid event goes out in every row; the list decides only about the second one. Network
    // names are compared exactly, placement ids without regard to case. "AdMob" with "CA-PUB-1"
    // matches the listed "ca-pub-1" and sends both, while "admob" is not a listed network and
    // sends both without asking the list.
    struct Case {
        const char* network;
        const char* placementId;
        Ids events;
    };
    const Ids both = {"paid_ad_impression", "ad_impression"};
    const Ids paidOnly = {"paid_ad_impression"};
    const std::vector<Case> cases = {
        {"AdMob", "CA-PUB-1", both},              // listed, in any letter case
        {"Google Ad Manager", "ca-pub-2", both},  //
        {"AdMob", "ca-pub-9", paidOnly},          // listed network, unlisted placement
        {"Google AdMob Native", "", paidOnly},    //
        {"admob", "ca-pub-9", both},              // a name differing in case is another network
        {"Scripted Network", "x", both},          //
    };
    AdRevenueTracking tracking;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + c.placementId);
        // Only analytics is cleared between rows. The attribution records add up, which lets the
        // check after the loop expect one for each row.
        analytics->Clear();
        auto info = Info(c.network, c.placementId);
        tracking.ImpressionSuccessEvent(&info, "Interstitial");
        EXPECT_EQ(EventNames(), c.events);
    }
    EXPECT_EQ(attribution->AdRevenues().size(), cases.size());
}

TEST_F(RevenueTracking, ParametersAndTheAttributionRecord) {
    // This position becomes the analytics "placement". The attribution record takes the mediation
    // placement from the ad info instead, so the two differ on purpose below.
    AdStatic::SetCurrentAdPosition("Win", EAdFormat::RewardedVideo);
    AdRevenueTracking tracking;
    auto info = Info("AdMob", "ca-pub-1");
    tracking.ImpressionSuccessEvent(&info, "Rewarded_Video");
    ASSERT_EQ(analytics->Events().size(), 2u);
    const platform::AnalyticsParameters expected = {
        {"ad_platform", std::string("APPLOVIN")},
        {"currency", std::string("usd")},
        {"value", 0.0025},
        {"ad_unit_name", std::string("unit-1")},
        {"ad_network", std::string("AdMob")},
        {"ad_format", std::string("Rewarded_Video")},
        {"placement", std::string("Win")},
        {"ad_unit_network_id", std::string("ca-pub-1")},
    };
    // Both events carry the same parameters in the same order. The currency is "usd" here but
    // "USD" in the attribution record.
    EXPECT_EQ(analytics->Events()[0].params, expected);
    EXPECT_EQ(analytics->Events()[1].params, expected);
    ASSERT_EQ(attribution->AdRevenues().size(), 1u);
    const auto r = attribution->AdRevenues()[0];
    EXPECT_EQ(r.source, "applovin_max_sdk");
    EXPECT_EQ(r.revenue, 0.0025);
    EXPECT_EQ(r.currency, "USD");
    EXPECT_EQ(r.network, "AdMob");
    EXPECT_EQ(r.adUnit, "unit-1");
    EXPECT_EQ(r.placement, "mediation-placement");
    EXPECT_EQ(CountLines("[Ads] Track Event Revenue Paid: 0.0025 USD"), 1);
}

TEST_F(RevenueTracking, ACheaterSendsNothingAndMissingInfoIsIgnored) {
    AdRevenueTracking tracking;
    // Called before the cheater is registered, so only the missing info can be what stops this
    // one.
    tracking.ImpressionSuccessEvent(nullptr, "Banner");
    IAntiCheat::Register(std::make_shared<Cheater>());
    auto info = Info("Scripted Network", "x");
    tracking.ImpressionSuccessEvent(&info, "Banner");
    EXPECT_TRUE(analytics->Records().empty());
    EXPECT_TRUE(attribution->Records().empty());
}

TEST_F(RevenueTracking, WithoutABiddingListListedNetworksSendNoAdImpression) {
    // An empty value means there is no list, so no placement can match and a listed network sends
    // the paid event alone. The attribution record does not depend on the list.
    remote->values["id_Admob_Bidding"] = "";
    AdRevenueTracking tracking;
    auto info = Info("AdMob", "ca-pub-1");
    tracking.ImpressionSuccessEvent(&info, "Interstitial");
    EXPECT_EQ(EventNames(), Ids{"paid_ad_impression"});
    EXPECT_EQ(attribution->AdRevenues().size(), 1u);
}

TEST_F(RevenueTracking, NetworkRevenueCallbacksCarryTheirFormat) {
    AdStatic::SetCurrentAdPosition("Home", EAdFormat::Interstitial);
    // Constructing the tracker hooks it up to the network's revenue callbacks, so it has to exist
    // before the triggers below.
    AdRevenueTracking tracking;
    Net().TriggerRevenuePaid(platform::AdFormat::Banner, "banner");
    Net().TriggerRevenuePaid(platform::AdFormat::Interstitial, "inter");
    Net().TriggerRevenuePaid(platform::AdFormat::Rewarded, "rv");
    Ids seen;
    // The filter drops the second event that a network off the list also sends. Indexes 5 and 6
    // are "ad_format" and "placement" in the parameter order checked above.
    for (const auto& e : analytics->Events())
        if (e.name == "paid_ad_impression")
            seen.push_back(std::get<std::string>(e.params[5].value) + "@" + std::get<std::string>(e.params[6].value));
    EXPECT_EQ(seen, (Ids{"Banner@Home", "Interstitial@Home", "Rewarded_Video@Home"}));
}

// The same provider object gives new answers once the remote value changes, so a parsed list must
// not outlive the value it came from. "Z" matching "z" again shows that case is ignored.
TEST_F(RevenueTracking, TheBiddingListFollowsTheRemoteValue) {
    EXPECT_EQ(bidding->Ids(), (Ids{"ca-pub-1", "CA-PUB-2"}));
    remote->values["id_Admob_Bidding"] = "z";
    EXPECT_TRUE(bidding->ContainsId("Z"));
    EXPECT_FALSE(bidding->ContainsId("ca-pub-1"));
}

}  // namespace
