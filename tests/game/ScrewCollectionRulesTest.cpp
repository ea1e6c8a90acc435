// The screw collection's weeks, wins and count-in steps, on a stepped calendar.
#include <gtest/gtest.h>

#include "EventTrackHelpers.h"
#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"

namespace {

using KRV::ScrewCollection::ScrewCollectionConfigDatabase;
using KRV::ScrewCollection::ScrewCollectionTable;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using nGame::nRemoteConfig::RemoteConfigControl;

// 25 milestones of 10 screws; milestone i gives 100 + i coins (the collection's chain: 1 each).
std::string Chains() {
    // The two chains differ in both requirement and reward, so using the wrong one shows at once.
    // As the coins differ by milestone, an amount also tells which one paid: 103 is milestone 3,
    // counted from 0.
    std::string plain, collection;
    for (int i = 0; i < 25; ++i) {
        // The comma goes before an entry, except the first, to keep the list valid JSON.
        plain += std::string(i ? "," : "") + R"({"require": 10, "typeReward": "coin", "rewardCount": )" +
                 std::to_string(100 + i) + "}";
        collection += std::string(i ? "," : "") + R"({"require": 1, "typeReward": "hammer", "rewardCount": 1})";
    }
    return R"({"screwCollectionConfigs": [)" + plain + R"(], "screwCollectionConfigsCollection": [)" + collection +
           "]}";
}

// Tests the rules on the config database alone, without booting the game. The table is given in
// code, the saved values are set directly, and a listener adds up the mission progress the rules
// raise.
class ScrewCollectionRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        auto table = ScrewCollectionTable::FromJsonText(Chains(), &error);
        // A rejected table comes back null; its error text goes into the failure message.
        ASSERT_TRUE(table) << error;
        data.SetTable(std::move(table));
        RemoteConfigControl::screw_collector_active = 1;
        // The counter is static because the listener is a plain function, so it has to be zeroed
        // for a new test.
        missions = 0;
        nGame::nGameEvent::EventDispatcher::AddListener(&OnMission);
    }
    void TearDown() override {
        // The flag is global and would otherwise leave the collection on for later tests.
        RemoteConfigControl::screw_collector_active = 0;
        GameFixture::TearDown();
    }
    // Puts the collection at a milestone (counted from 0), with the progress inside it and the
    // screws won but not yet counted in.
    static void At(int milestone, int progress, int pending) {
        PersistentData::CurScrewCollectionUnlock().SetValue(milestone);
        PersistentData::CurScrewCollectionProgress().SetValue(progress);
        PersistentData::ScrewCollected().SetValue(pending);
    }
    // Joins the three saved values into one text, such as "4/0 pending 13", so one comparison
    // checks them together.
    static std::string State() {
        return std::to_string(PersistentData::CurScrewCollectionUnlock().Value()) + "/" +
               std::to_string(PersistentData::CurScrewCollectionProgress().Value()) + " pending " +
               std::to_string(PersistentData::ScrewCollected().Value());
    }

    ScrewCollectionConfigDatabase data;
    static inline int missions = 0;
    static void OnMission(const nGame::nGameEvent::EventMissionProgress& e) {
        // Other mission types are ignored, and the event's value is added instead of counting
        // calls.
        if (e.missionType == KRV::MissionType::ScrewCollectionLevel) missions += e.value;
    }
};

TEST_F(ScrewCollectionRulesTest, WinsOpenTheWeekThenCollectEveryScrew) {
    // Index 12 is too early and does nothing. Index 13 opens a week with the intro even if one is
    // active, but its 7 screws count only if one was (3 + 7 = 10). From 14 on a missing week is
    // opened without the intro and the screws count at once. A flag other than 1 switches it all
    // off, even with a week active.
    struct Case {
        int flag, index;
        bool active;
        bool home, intro;
        int pending;  // after a win of 7 screws on 3 pending
    } cases[] = {
        {1, 12, false, false, false, 3}, {1, 13, false, true, true, 3}, {1, 14, false, true, false, 10},
        {1, 14, true, true, false, 10},  {1, 13, true, true, true, 10}, {0, 14, true, false, false, 3},
        {2, 14, true, false, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.flag) + " index " + std::to_string(c.index) + " active " +
                     std::to_string(c.active));
        RemoteConfigControl::screw_collector_active = c.flag;
        PersistentData::IsScrewCollectionActive().SetValue(c.active);
        // A date no new week would be given, so an end that has moved proves a week was opened.
        PersistentData::ScrewCollectionEnd().SetValue(Text{"2025-03-12T00:00:00Z"});
        PersistentData::ScrewCollected().SetValue(3);
        const auto result = data.CollectWin(c.index, 7);
        EXPECT_EQ(result.backHome, c.home);
        EXPECT_EQ(result.queueIntro, c.intro);
        EXPECT_EQ(PersistentData::ScrewCollected().Value(), c.pending);
        const bool opened = c.flag == 1 && (c.index == 13 || (c.index > 13 && !c.active));
        EXPECT_EQ(PersistentData::ScrewCollectionEnd().Value(),
                  Text{opened ? "2025-03-17T00:00:00Z" : "2025-03-12T00:00:00Z"});
    }
}

// Monday at midnight already belongs to the new week and gets the full seven days. One second
// before midnight on Sunday, the week has just that second left.
TEST_F(ScrewCollectionRulesTest, WeeksEndAtTheNextMonday) {
    for (auto [now, end] : {std::pair{"2025-03-10T00:00:00Z", "2025-03-17T00:00:00Z"},  // a Monday
                            {"2025-03-16T23:59:59Z", "2025-03-17T00:00:00Z"}}) {        // a Sunday
        SetNow(now);
        data.ResetScrewCollection();
        EXPECT_EQ(PersistentData::ScrewCollectionEnd().Value(), Text{end});
        EXPECT_TRUE(PersistentData::IsScrewCollectionActive().Value());
    }
    // The clock still stands at Sunday 23:59:59 from the loop, so this end is 7 days and 2 seconds
    // ahead. No week is that long, so it counts as no time left.
    PersistentData::ScrewCollectionEnd().SetValue(Text{"2025-03-24T00:00:01Z"});  // over 7 days ahead
    EXPECT_EQ(data.TimeLeft(), 0);
    // A text that is no date reads as no week in progress.
    PersistentData::ScrewCollectionEnd().SetValue(Text{"garbage"});
    EXPECT_FALSE(data.IsScrewCollectionInProgress());
}

TEST_F(ScrewCollectionRulesTest, CountInStepsReachOneMilestoneEachAndPayOnce) {
    // Milestone 3 needs 2 more of its 10 screws. The step takes just those, leaves 13 pending and
    // pays 103 coins; any further milestone waits for the next step.
    At(3, 8, 15);
    const int coins = PersistentData::Coin().Value();
    auto step = data.CountInStep();
    EXPECT_TRUE(step.reached);
    EXPECT_EQ(step.from, 8);
    EXPECT_EQ(step.to, 10);
    EXPECT_EQ(State(), "4/0 pending 13");
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 103);
    step = data.CountInStep();
    EXPECT_TRUE(step.reached);
    // A full milestone takes 10 of the 13.
    EXPECT_EQ(State(), "5/0 pending 3");
    step = data.CountInStep();
    EXPECT_FALSE(step.reached);
    // The last 3 cannot fill a milestone, so they become progress and nothing is paid.
    EXPECT_EQ(State(), "5/3 pending 0");
    // One mission point for each of the two milestones reached; the step that fell short raises
    // none.
    EXPECT_EQ(missions, 2);
    // The lifetime total goes into the tracking event, so the third claim below ends in 40 where
    // the first two have 0.
    PersistentData::ScrewCollectedTotal().SetValue(40);
    At(0, 5, 5);  // exactly enough: the next step counts 0
    EXPECT_TRUE(data.CountInStep().reached);
    // Nothing is left to count, and the step must neither reach nor pay again.
    EXPECT_FALSE(data.CountInStep().reached);
    EXPECT_EQ(State(), "1/0 pending 0");
    EXPECT_EQ(gametest::EventTracks(*analytics, "screw_collector"),
              (std::vector<std::string>{"claim_reward 4 0", "claim_reward 5 0", "claim_reward 1 40"}));
}

TEST_F(ScrewCollectionRulesTest, TheLastMilestoneCompletesTheWeekAndLaterScrewsAreDropped) {
    // Milestone 24 is the last of the 25, and one screw fills it.
    At(24, 9, 1);
    EXPECT_TRUE(data.CountInStep().reached);
    EXPECT_TRUE(data.IsCompleted());
    auto step = data.CountInStep();
    EXPECT_TRUE(step.completed);
    // Index 25 lies past the last milestone and means completed. The 30 screws are cleared without
    // a reward, so they cannot wait for a later week.
    At(25, 0, 30);
    const int coins = PersistentData::Coin().Value();
    EXPECT_TRUE(data.CountInStep().completed);
    EXPECT_EQ(PersistentData::ScrewCollected().Value(), 0);
    EXPECT_EQ(PersistentData::Coin().Value(), coins);
}

TEST_F(ScrewCollectionRulesTest, TheCollectionChainAndBadValuesAndTables) {
    // A requirement of 10 shows that the plain chain is in use; the other one has 1.
    EXPECT_EQ(data.ScrewCollectionConfigs()[0].require, 10);
    for (const char* key : {"CurScrewCollectionUnlock", "CurScrewCollectionProgress", "ScrewCollected"})
        engine::PlayerPrefs::SetString(key, "-4");
    EXPECT_EQ(State(), "0/0 pending 0");
    engine::PlayerPrefs::SetString("CurScrewCollectionUnlock", "26");
    // 25 is still valid as the completed state, so 26 is the first value too high. It falls back
    // to 0 and not to the nearest valid one.
    EXPECT_EQ(PersistentData::CurScrewCollectionUnlock().Value(), 0);
    // An empty chain, a requirement of 0 and an unknown reward type. The replacements change only
    // the first milestone, so one bad entry is enough to refuse the whole table.
    for (std::string bad : {std::string(R"({"screwCollectionConfigs": []})"),
                            std::string(Chains()).replace(Chains().find("\"require\": 10"), 13, "\"require\": 0"),
                            std::string(Chains()).replace(Chains().find("coin"), 4, "gold")}) {
        std::string error;
        EXPECT_FALSE(ScrewCollectionTable::FromJsonText(bad, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
