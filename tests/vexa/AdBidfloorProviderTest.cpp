/*
 * Checks the MAX bidfloor provider, from the text table of floor prices up to loading, showing and
 * paying out ads, against a scripted ad network. A test queues the network's answers and puts the
 * table in the remote values before Init, then moves time on by frames or seconds and reads the
 * calls the network has journalled. The journal grows until it is cleared, so tests clear it
 * before looking at what one event sets off.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdLayerFixture.h"
#include "engine/GameObject.h"
#include "vexa/advertisement/max/AdMaxBidfloorSuper.h"
#include "vexa/advertisement/max/AdServiceBase.h"

using namespace Vexa;
using namespace Vexa::Advertisement::Max;
using platform::AdFormat;
using platform::AdLoadAnswer;
using Ids = std::vector<std::string>;

namespace {

TEST(FloorTable, ReadsLinesAndSkipsWhatDoesNotRead) {
    AdUnitEcpmDictionary table(
        "  a , 1.5 \n"
        "\n"
        "b,2\r\n"
        "c,1,2\n"        // three parts
        " ,4\n"          // empty id
        "d,abc\n"        // not a number
        "e\n"            // no comma
        "a,3e-1\n"       // a later line replaces an earlier one
        "f, ($1.25) \n"  // parentheses and currency
        "g,-0.5\n"
        "h,inf\n"
        "i,0x10\n");
    // The whole map is compared, so a line that should be skipped but slipped in would fail. The
    // id a ends at 0.3 from its later line, and f is negative because parentheses mark a negative
    // amount: ($1.25) reads as -1.25.
    const std::map<std::string, double> expected = {{"a", 0.3}, {"b", 2.0}, {"f", -1.25}, {"g", -0.5}};
    EXPECT_EQ(table.Floors(), expected);
    EXPECT_EQ(table.GetEcpm("missing"), 0.0);
}

TEST(FloorTable, NumberForms) {
    struct Case {
        const char* text;
        // Empty when the text is no number, which is not the same as a floor of 0. A trailing
        // minus and parentheses both negate, so 3- gives -3 and (2) gives -2.
        std::optional<double> value;
    };
    const std::vector<Case> cases = {
        {"1", 1.0}, {" +2.5 ", 2.5}, {"3-", -3.0},  {".5", 0.5}, {"5.", 5.0},         {"1E2", 100.0}, {"1e", {}},
        {"", {}},   {"-", {}},       {"1.2.3", {}}, {"nan", {}}, {"\xC2\xA4 7", 7.0}, {"(2)", -2.0},  {"1 2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AdUnitEcpmDictionary::ParseFloor(c.text), c.value);
    }
}

class BidfloorProvider : public vexatest::AdLayerFixture {
public:
    // Interstitial ladder "idef" with floor units; rewarded "rdef" with none.
    std::unique_ptr<AdMaxBidfloorSuper> Start(const Ids& floorIds, const std::string& table, int loadCount = 3,
                                              bool autoRetry = false) {
        remote->values["ad_unit_bidfloor_dictionary"] = table;
        BFSuperConfig config;
        config.Interstitial.DefaultId = "idef";
        config.Interstitial.BidfloorIds = floorIds;
        config.Interstitial.BidFloorLoadCount = loadCount;
        config.Interstitial.BidFloorAutoRetry = autoRetry;
        config.Rewarded.DefaultId = "rdef";
        config.Banner = "banner";
        // Floor units refuse unless a test has queued an answer for them; an answer queued before
        // Start is still used first.
        for (const auto& id : floorIds)
            Net().SetDefaultAnswer(id, AdLoadAnswer::NoFill());
        auto p = std::make_unique<AdMaxBidfloorSuper>(config);
        p->Init();
        Step(2);
        return p;
    }
    // Floor-unit loads asked for since the journal was last cleared.
    Ids FloorLoads() {
        Ids out;
        for (const auto& c : Net().Calls("LoadInterstitial"))
            if (c.args[0] != "idef") out.push_back(c.args[0]);
        return out;
    }
    static constexpr const char* FIVE = "f05,0.5\nf1,1\nf2,2\nf4,4\nf8,8";
};

TEST_F(BidfloorProvider, APassStepsDownFromTheTopAndNeverBelowTheBottom) {
    Net().Queue("idef", AdLoadAnswer::Fill(1.0));
    auto p = Start({"f8", "f1", "f4", "f05", "f2"}, FIVE);
    Seconds(1);
    EXPECT_TRUE(FloorLoads().empty());  // the pass waits 2 s after the default loaded
    Seconds(5);
    // The default fills at 1.0, and f2, f4 and f8 lie above it. With a load count of 3 the pass
    // starts at f8 and steps down on each no-fill, stopping at f2; f1 is equal to the default and
    // f05 below it.
    EXPECT_EQ(FloorLoads(), (Ids{"f8", "f4", "f2"}));
    EXPECT_FALSE(p->Interstitial()->BidfloorPermission());

    // No new pass until an ad closes, however long the game runs.
    Net().ClearJournal();
    Seconds(200);
    EXPECT_TRUE(FloorLoads().empty());
}

TEST_F(BidfloorProvider, APassStopsAtTheFirstFillAndStartsAtTheHighestWhenLoadCountIsLarge) {
    Net().Queue("idef", AdLoadAnswer::Fill(1.0));
    // f8 has no answer queued and f4's offer of 3.0 is under its floor of 4.0, so the pass goes on
    // to f2, which fills and ends it. A load count of 10 exceeds the five units and starts at the
    // top one.
    Net().SetFloor("f4", 4.0);
    Net().Queue("f4", AdLoadAnswer::Fill(3.0));  // below its floor: no fill
    Net().Queue("f2", AdLoadAnswer::Fill(2.5));
    auto p = Start({"f05", "f1", "f2", "f4", "f8"}, FIVE, 10);
    Seconds(5);
    EXPECT_EQ(FloorLoads(), (Ids{"f8", "f4", "f2"}));
    // The units are held in rising order of floor, so index 2 is f2 and index 1 is f1, which the
    // pass never asked for.
    EXPECT_TRUE(p->Interstitial()->BidfloorAdUnits()[2]->IsReady());
    EXPECT_FALSE(p->Interstitial()->BidfloorAdUnits()[1]->IsReady());
}

TEST_F(BidfloorProvider, FloorsNotAboveTheDefaultsEcpmAreNeverLoaded) {
    struct Case {
        const char* name;
        double defaultEcpm;
        Ids ids;
        std::string table;
    };
    // A floor must be strictly above the default's eCPM: 2 against 2 is not enough. An id missing
    // from the table counts as 0, which is not above a default of 0.
    const std::vector<Case> cases = {
        {"equal to the default", 2.0, {"f2"}, "f2,2"},
        {"all below the default", 5.0, {"f1", "f2", "f3"}, "f1,1\nf2,2\nf3,3"},
        {"missing from the table", 0.0, {"m1", "m2"}, "other,9"},
        {"empty table", 0.0, {"m1"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh network and journal. Tearing down before setting up keeps the
        // pair balanced, as the test runner has already called SetUp and calls TearDown after the
        // last case.
        TearDown();
        SetUp();
        Net().Queue("idef", AdLoadAnswer::Fill(c.defaultEcpm));
        auto p = Start(c.ids, c.table);
        Seconds(130);
        EXPECT_TRUE(FloorLoads().empty());
        EXPECT_TRUE(p->Interstitial()->BidfloorPermission());
    }
}

TEST_F(BidfloorProvider, FloorUnitsAreSortedNamedAndLeftWithoutAutoRetries) {
    auto p = Start({"a", "b", "c"}, "a,3\nb,1\nc,2.5");
    Ids names;
    for (auto* u : p->InterstitialIds())
        names.push_back(u->Identifier() + "=" + u->AdId());
    // The name holds the unit's place in rising floor order and the floor itself, so the list a,
    // b, c comes back as b, c, a behind the default.
    EXPECT_EQ(names, (Ids{"InterstitialDefault=idef", "InterstitialBidfloor0_1=b", "InterstitialBidfloor1_2.5=c",
                          "InterstitialBidfloor2_3=a"}));
    Ids params;
    for (const auto& c : Net().Calls("SetInterstitialExtraParameter"))
        params.push_back(c.Text());
    EXPECT_EQ(params, (Ids{"SetInterstitialExtraParameter(b, disable_auto_retries, true)",
                           "SetInterstitialExtraParameter(c, disable_auto_retries, true)",
                           "SetInterstitialExtraParameter(a, disable_auto_retries, true)"}));
    ASSERT_EQ(Net().Calls("SetExtraParameter").size(), 1u);
    EXPECT_EQ(Net().Calls("SetExtraParameter")[0].Text(),
              "SetExtraParameter(disable_b2b_ad_unit_ids, idef,a,b,c,rdef)");
    EXPECT_EQ(CountLines("[Ads] AdUnit Created: InterstitialBidfloor1_2.5, AdId: c, Bidfloor: 2.5"), 1);

    TearDown();
    SetUp();
    auto q = Start({"a"}, "a,3", 3, true);
    EXPECT_EQ(Net().CountOf("SetInterstitialExtraParameter"), 0);
}

TEST_F(BidfloorProvider, ShowTakesTheHighestEcpmAndTiesGoToTheDefault) {
    Net().Queue("idef", AdLoadAnswer::Fill(1.0));
    Net().Queue("f2", AdLoadAnswer::Fill(2.0));
    auto p = Start({"f2", "f3"}, "f2,2\nf3,3");
    Seconds(5);  // f3 fails, f2 fills at 2.0
    ASSERT_TRUE(p->Interstitial()->BidfloorAdUnits()[0]->IsReady());
    Net().TriggerLoaded(AdFormat::Interstitial, "idef", 2.0);  // the default now promises as much
    Net().ClearJournal();
    EXPECT_TRUE(p->ShowInterstitial(nullptr));
    Step(2);
    ASSERT_EQ(Net().Calls("ShowInterstitial").size(), 1u);
    EXPECT_EQ(Net().Calls("ShowInterstitial")[0].args[0], "idef");
}

TEST_F(BidfloorProvider, AfterAFloorAdClosesWithTheDefaultReadyTheNextPassStartsAtOnce) {
    Net().Queue("idef", AdLoadAnswer::Fill(1.0));
    Net().Queue("f2", AdLoadAnswer::Fill(2.5));
    auto p = Start({"f05", "f1", "f2", "f4", "f8"}, FIVE);
    Seconds(5);
    int closed = 0;
    ASSERT_TRUE(p->ShowInterstitial([&] { ++closed; }));
    Step(2);
    ASSERT_EQ(Net().Calls("ShowInterstitial").back().args[0], "f2");
    Net().ClearJournal();
    ASSERT_TRUE(Net().Close());
    Step(1);  // the network reports the close
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(FloorLoads(), (Ids{"f8"}));  // in the frame of the close, from the default's 1.0
    Step(3);
    // No 2 s wait here, since the default stayed loaded; three more frames are enough for f8 and
    // f4 to fail and f2 to be asked for.
    EXPECT_EQ(FloorLoads(), (Ids{"f8", "f4", "f2"}));
}

TEST_F(BidfloorProvider, AClosedDefaultIsReloadedBeforeANewPass) {
    Net().Queue("idef", AdLoadAnswer::Fill(1.0));
    auto p = Start({"f2"}, "f2,2");
    Seconds(5);
    EXPECT_EQ(FloorLoads(), (Ids{"f2"}));
    ASSERT_TRUE(p->ShowInterstitial(nullptr));
    Step(2);
    Net().Queue("idef", AdLoadAnswer::Fill(0.5));
    Net().ClearJournal();
    ASSERT_TRUE(Net().Close());
    Step(1);
    // One call in total, so no floor unit is asked for until the default has answered. The new
    // pass then waits its 2 s, within the 3 s below.
    EXPECT_EQ(Net().CountOf("LoadInterstitial"), 1);  // the default
    Seconds(3);
    EXPECT_EQ(FloorLoads(), (Ids{"f2"}));
}

TEST_F(BidfloorProvider, AFailingDefaultRetriesWithGrowingDelays) {
    Net().SetDefaultAnswer("idef", AdLoadAnswer::NoFill());
    auto p = Start({}, "");
    Seconds(59);            // before the periodic load
    std::vector<int> gaps;  // whole seconds between asks (each no-fill arrives a frame later)
    const auto loads = Net().Calls("LoadInterstitial");
    // Whole-number division by 60 frames drops the extra frame each no-fill takes. The asks fall
    // near 0, 2, 6, 14 and 30 s; the next, 32 s later, would come after the 59 s run.
    for (size_t i = 1; i < loads.size(); ++i)
        gaps.push_back(static_cast<int>((loads[i].frame - loads[i - 1].frame) / 60));
    EXPECT_EQ(gaps, (std::vector<int>{2, 4, 8, 16}));
    EXPECT_EQ(p->Interstitial()->RetryAttempt(), 5);
    Seconds(100);  // then every 64 s, with the periodic load in between
    // The counter stops at 6, which keeps the delay at 2 to the 6th, 64 s.
    EXPECT_EQ(p->Interstitial()->RetryAttempt(), 6);
}

TEST_F(BidfloorProvider, ShowsRefusedInOrder) {
    Net().SetAutoInitialize(false);
    auto p = Start({}, "");
    int closed = 0;
    EXPECT_FALSE(p->ShowInterstitial([&] { ++closed; }));
    EXPECT_EQ(CountLines("[Ads] Interstitial is not ready"), 1);
    int ended = 0;
    p->ShowRewardedVideo([] { FAIL(); }, [&] { ++ended; });
    EXPECT_EQ(CountLines("[Ads] Rewarded is not initialized"), 1);
    Net().TriggerInitialized();
    p->ShowRewardedVideo([] { FAIL(); }, [&] { ++ended; });
    EXPECT_EQ(CountLines("[Ads] No ad unit is ready to show."), 1);
    // A refused show still runs its closing callback, so a caller waiting on it is not left
    // hanging: once for the interstitial, twice for the rewarded video, with no reward paid.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ended, 2);

    AdMaxBidfloorSuper unconfigured;
    unconfigured.Init();
    EXPECT_EQ(CountLines("[Ads] Config is null"), 1);
    EXPECT_FALSE(unconfigured.ShowInterstitial([&] { ++closed; }));
    EXPECT_EQ(CountLines("[Ads] MAX SDK is not initialized"), 1);
    EXPECT_EQ(closed, 2);
}

TEST_F(BidfloorProvider, ARewardedFloorAdPaysItsReward) {
    // Start gives the rewarded kind no floor units, so the provider is built here by hand. r3's
    // floor of 3 is above the default's 1.0, and its fill at 3.5 wins the show.
    remote->values["ad_unit_bidfloor_dictionary"] = "r3,3";
    BFSuperConfig config;
    config.Interstitial.DefaultId = "idef";
    config.Rewarded.DefaultId = "rdef";
    config.Rewarded.BidfloorIds = {"r3"};
    Net().Queue("rdef", AdLoadAnswer::Fill(1.0));
    Net().Queue("r3", AdLoadAnswer::Fill(3.5));
    AdMaxBidfloorSuper p(config);
    p.Init();
    Seconds(5);
    int paid = 0;
    p.ShowRewardedVideo([&] { ++paid; });
    Step(2);
    ASSERT_EQ(Net().Calls("ShowRewardedAd").back().args[0], "r3");
    Net().TriggerRewardReceived("r3");
    ASSERT_TRUE(Net().Close());
    EXPECT_EQ(paid, 1);
}

TEST_F(BidfloorProvider, TheAdServiceBuildsItFromTheRemoteData) {
    // The factory belongs to the VexaAd_MaxMaster class, not to one object, so it is installed
    // before Init and cleared at the end to keep it from other tests.
    AdMaxBidfloorSuper::InstallAsBidfloorProvider();
    remote->values["ad_provider_key"] = "MaxBidfloorSuper";
    remote->values["ad_max_data"] =
        R"({"BidfloorConfig":{"Interstitial":{"DefaultId":"idef","BidfloorIds":["f2"]},"Rewarded":{"DefaultId":"rdef"}}})";
    remote->values["ad_unit_bidfloor_dictionary"] = "f2,2";
    Net().Queue("idef", AdLoadAnswer::Fill(1.0));
    Net().Queue("f2", AdLoadAnswer::Fill(2.5));
    auto* master = engine::GameObject::Create("Ads")->AddComponent<VexaAd_MaxMaster>();
    master->Init();
    Seconds(5);
    auto* p = dynamic_cast<AdMaxBidfloorSuper*>(master->Provider());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(FloorLoads(), Ids{"f2"});
    EXPECT_TRUE(p->IsInterstitialReady());
    EXPECT_NE(IAdmobBiddingIdsProvider::Global(), nullptr);
    VexaAd_MaxMaster::SetBidfloorFactory(nullptr);
}

}  // namespace
