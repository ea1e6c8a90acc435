// The battle pass's season, points, claims and paid pass, on a stepped calendar.
#include <gtest/gtest.h>

#include "EventTrackHelpers.h"
#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace {

using KRV::BattlePass::BattlePassConfigDatabase;
using KRV::BattlePass::BattlePassTable;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using nGame::nRemoteConfig::RemoteConfigControl;

// Four milestones: requires -, 2, 5, 3; milestone 2's gold cell is empty.
constexpr const char* TABLE = R"({
  "levelUnlock": 29, "levelPreview": 15, "duration": 14,
  "battlePassConfigs": [
    {"id": 0, "require": 1, "freeRewards": [{"type": 0, "value": 10}], "goldRewards": [{"type": 0, "value": 30}]},
    {"id": 1, "require": 2, "freeRewards": [{"type": 0, "value": 20}], "goldRewards": [{"type": 2, "value": 1}]},
    {"id": 2, "require": 5, "freeRewards": [{"type": 1, "value": 1}], "goldRewards": []},
    {"id": 3, "require": 3, "freeRewards": [{"type": 0, "value": 40}, {"type": 4, "value": 1}],
     "goldRewards": [{"type": 5, "value": 600}], "chestType": "GREEN"}],
  "battlePassConfigsCollection": [
    {"require": 1}, {"require": 1}, {"require": 1}, {"require": 1}]
})";

// Tests the database without the panel or the store, on the four-row table above. Saved values are
// written straight into PersistentData and PlayerPrefs, and the rules are then read back through
// data.
class BattlePassRulesTest : public gametest::GameFixture {
protected:
    // The base fixture goes first, since the saved values and the listener below rest on what it
    // prepares. Flag 1 and level 29, the table's levelUnlock, make the pass unlocked by default,
    // so a test changes only what it is about.
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        auto table = BattlePassTable::FromJsonText(TABLE, &error);
        ASSERT_TRUE(table) << error;
        data.SetTable(std::move(table));
        RemoteConfigControl::battle_pass = 1;
        PersistentData::PlayingLevel().SetValue(29);
        resets = 0;
        nGame::nGameEvent::EventDispatcher::AddListener(&OnReset);
    }
    // The flag is a static and outlives the fixture, so it is switched off again for the tests
    // that follow.
    void TearDown() override {
        RemoteConfigControl::battle_pass = 0;
        GameFixture::TearDown();
    }
    // A running season at milestone u with progress p.
    void Season(int u, int p) {
        // The reset must come first: it clears old claims and the gold pass and gives a running
        // end date, but it also puts the milestone at 1 and progress at 0, which would overwrite u
        // and p.
        data.ResetBattlePass();
        PersistentData::CurBattlePassUnlock().SetValue(u);
        PersistentData::CurBattlePassProgress().SetValue(p);
    }
    static std::string End() { return PersistentData::BattlePassEnd().Value().value_or(""); }

    BattlePassConfigDatabase data;
    // Static because the listener is a plain function with no fixture to point to; SetUp therefore
    // zeroes it by hand.
    static inline int resets = 0;
    static void OnReset(const nGame::nGameEvent::EventResetBattlePass&) { ++resets; }
};

// The clock stands at 2025-03-12T10:00:00Z, so a 14-day season started now ends on 2025-03-26 at
// 10:00:00. An end exactly there is kept, and one second later counts as foreign and is replaced.
// An unreadable end counts as no season, but only flag 1 together with level 29 lets a new one
// start.
TEST_F(BattlePassRulesTest, TryResetStartsASeasonOnlyWhenUnlockedAndNoneRuns) {
    struct Case {
        int flag, level;
        const char* end;
        bool resets;
    } cases[] = {
        {1, 29, "2025-03-12T09:59:59Z", true},   // passed
        {1, 29, "2025-03-20T10:00:00Z", false},  // running
        {1, 29, "garbage", true},
        {1, 29, "2025-03-26T10:00:01Z", true},  // more than 14 days ahead: not ours
        {1, 29, "2025-03-26T10:00:00Z", false},
        {1, 28, "2025-03-12T09:59:59Z", false},
        {0, 29, "garbage", false},
        {2, 29, "2025-03-12T09:59:59Z", false},
        {2, 28, "2030-01-01T00:00:00Z", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.flag) + " level " + std::to_string(c.level) + " end " + c.end);
        RemoteConfigControl::battle_pass = c.flag;
        PersistentData::PlayingLevel().SetValue(c.level);
        PersistentData::BattlePassEnd().SetValue(Text{c.end});
        // The milestone and the claim flag are planted so that a reset has something visible to
        // clear.
        PersistentData::CurBattlePassUnlock().SetValue(3);
        engine::PlayerPrefs::SetInt("BattlePassGet2True", 1);
        // The listener's count runs on through the cases, so each looks at the difference.
        const int before = resets;
        data.TryReset();
        EXPECT_EQ(resets - before, c.resets ? 1 : 0);
        if (c.resets) {
            EXPECT_EQ(End(), "2025-03-26T10:00:00Z");
            EXPECT_EQ(PersistentData::CurBattlePassUnlock().Value(), 1);
            // The fallback of 7 tells a stored 0 from a missing key: the reset writes the flag
            // back, it does not delete it.
            EXPECT_EQ(engine::PlayerPrefs::GetInt("BattlePassGet2True", 7), 0);
        } else {
            // Where no season starts, the saved end stays as it was, even when it cannot be read.
            EXPECT_EQ(End(), c.end);
        }
    }
}

// Each value is first moved off its default, so that an untouched one would fail. The gold pass is
// bought for the same reason: it lifts the life cap to 8, and the reset must bring it back to 5.
TEST_F(BattlePassRulesTest, ResetPutsEverySeasonValueBack) {
    Season(3, 2);
    PersistentData::FlyBattlePassItem().SetValue(4);
    data.BuyGoldPass(false);
    PersistentData::BattlePassLastOpenProgress().SetValue({3, 1});
    // Milestone 30 lies far past this table's four rows, so the reset may not take its range of
    // flags from the table's length.
    engine::PlayerPrefs::SetInt("BattlePassGet30False", 1);
    data.ResetBattlePass();
    EXPECT_EQ(PersistentData::CurBattlePassProgress().Value(), 0);
    EXPECT_EQ(PersistentData::FlyBattlePassItem().Value(), 0);
    EXPECT_FALSE(PersistentData::IsPurchaseBattlePass().Value());
    EXPECT_EQ(PersistentData::LiveMax().Value(), 5);
    EXPECT_EQ(PersistentData::BattlePassLastOpenProgress().Value(), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BattlePassGet30False", 7), 0);
    EXPECT_FLOAT_EQ(data.TimeLeft(), 14 * 86400.0f);
}

TEST_F(BattlePassRulesTest, TimeLeftIsReadFromTheEndEachTime) {
    data.ResetBattlePass();
    // One day and half a second into 14 days leaves 13 days less half a second. The next advance
    // ends half a second past the end, where the answer is a flat -1 and not -0.5.
    AdvanceSeconds(86400.5);
    EXPECT_FLOAT_EQ(data.TimeLeft(), 13 * 86400.0f - 0.5f);
    AdvanceSeconds(13 * 86400.0);
    EXPECT_EQ(data.TimeLeft(), -1);
}

// The require of row u is the price of going from u to u + 1, and it is taken off the progress at
// each step. From 1/0 with 10 points: 10 - 2 = 8, 8 - 5 = 3, 3 - 3 = 0, which lands on 4. There is
// no row 4, so points gather there unspent.
TEST_F(BattlePassRulesTest, AddPointCarriesOverAndStopsAtTheEnd) {
    struct Case {
        int u, p, add;
        int wantU, wantP;
    } cases[] = {
        {1, 1, 3, 2, 2},   // 4 reaches milestone 1 (2), 2 < 5
        {1, 0, 10, 4, 0},  // 2 + 5 + 3: the whole track
        {1, 0, 12, 4, 2},  // the leftover stays past the end
        {4, 2, 5, 4, 7},   // a complete track only gathers
        {3, 2, 1, 4, 0},   // exactly the last require
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.u) + "/" + std::to_string(c.p) + " + " + std::to_string(c.add));
        Season(c.u, c.p);
        data.AddPoint(c.add);
        EXPECT_EQ(PersistentData::CurBattlePassUnlock().Value(), c.wantU);
        EXPECT_EQ(PersistentData::CurBattlePassProgress().Value(), c.wantP);
    }
    // Rows run from 0 to 3. A caller must check for -1 before comparing, since any progress is
    // larger than that.
    EXPECT_EQ(data.GetRequireValue(4), -1);
    EXPECT_EQ(data.GetRequireValue(-1), -1);
}

TEST_F(BattlePassRulesTest, ClaimRuleFollowsUnlockGoldAndFlags) {
    // Unlock 3 means rows 0, 1 and 2 are reached: a row can be claimed when its index is below the
    // unlock value. That gives three free cells; the gold pass adds rows 0 and 1, as row 2's gold
    // cell is empty, making five.
    Season(3, 0);
    EXPECT_TRUE(data.CheckCanCollect(0, false));
    EXPECT_TRUE(data.CheckCanCollect(2, false));
    EXPECT_FALSE(data.CheckCanCollect(3, false));  // not reached
    EXPECT_FALSE(data.CheckCanCollect(1, true));   // no gold pass
    EXPECT_EQ(data.CountCollectableRewards(), 3);
    data.BuyGoldPass(false);
    EXPECT_TRUE(data.CheckCanCollect(1, true));
    EXPECT_FALSE(data.CheckCanCollect(2, true));  // an empty cell
    EXPECT_EQ(data.CountCollectableRewards(), 5);
    EXPECT_EQ(PersistentData::LiveMax().Value(), 8);

    const int coins = PersistentData::Coin().Value();
    EXPECT_EQ(data.Claim(1, false).size(), 1u);
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BattlePassGet1False"), 1);
    EXPECT_TRUE(data.Claim(1, false).empty());  // once only
    // A refused claim returns an empty list and, as the coins below show, pays nothing.
    EXPECT_TRUE(data.Claim(3, false).empty());
    EXPECT_EQ(PersistentData::Coin().Value(), coins + 20);
    EXPECT_EQ(data.CountCollectableRewards(), 4);
    // Three claims were tried but one event is recorded, so a refused claim is not tracked.
    EXPECT_EQ(gametest::EventTracks(*analytics, "battle_pass"),
              std::vector<std::string>{"claim_reward battle_pass_1_free 3"});
}

TEST_F(BattlePassRulesTest, UltimateAdvancesTwoMilestonesAtMostToTheEnd) {
    // From 1 the step goes to 3, from 3 it is cut short at 4, and at 4 it stays. The single point
    // of progress is dropped in all three cases, even where the milestone does not move.
    for (auto [u, want] : {std::pair{1, 3}, {3, 4}, {4, 4}}) {
        Season(u, 1);
        data.BuyGoldPass(true);
        EXPECT_EQ(PersistentData::CurBattlePassUnlock().Value(), want);
        EXPECT_EQ(PersistentData::CurBattlePassProgress().Value(), 0);
        // Two cells, free and gold, for each milestone is the most there can be.
        EXPECT_LE(data.CountCollectableRewards(), 2 * data.MaxMilestone());
    }
    // Unlimited lives fill up to the gold pass's cap.
    PersistentData::Live().SetValue(2);
    // The last case left the track complete with the gold pass owned, which is why row 3's gold
    // cell can be claimed here. It lifts the lives from 2 to the raised cap of 8, not the usual 5.
    ASSERT_EQ(data.Claim(3, true).size(), 1u);
    EXPECT_EQ(PersistentData::Live().Value(), 8);
}

// The pending points are counted on top of the saved progress: at milestone 2, 3 + 1 misses the 5
// needed and 4 + 1 meets it. At 1/0 the sum of 1 misses 2, so the true there comes from the season
// being fresh. With the track complete there is no next milestone to reach.
TEST_F(BattlePassRulesTest, NewRewardTestSendsTheWinHome) {
    struct Case {
        int u, p, pending;
        bool home;
    } cases[] = {
        {0, 0, 1, true},                     // before the first season
        {1, 0, 1, true},                     // a fresh season
        {1, 1, 0, false},                    // 1 of 2
        {1, 1, 1, true},                     // the pending point reaches milestone 1
        {2, 3, 1, false},                    // 4 of 5
        {2, 4, 1, true},  {4, 0, 1, false},  // complete
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.u) + "/" + std::to_string(c.p) + " pending " + std::to_string(c.pending));
        PersistentData::CurBattlePassUnlock().SetValue(c.u);
        PersistentData::CurBattlePassProgress().SetValue(c.p);
        PersistentData::FlyBattlePassItem().SetValue(c.pending);
        EXPECT_EQ(data.IsBattlePassNewReward(), c.home);
    }
    PersistentData::PlayingLevel().SetValue(28);
    EXPECT_FALSE(data.IsBattlePassNewReward());
}

TEST_F(BattlePassRulesTest, CollectionSwitchesTheListAndBadTablesTurnThePassOff) {
    EXPECT_EQ(data.GetRequireValue(2), 5);
    const char* bad[] = {
        R"({"battlePassConfigs": [], "battlePassConfigsCollection": []})",
        R"({"battlePassConfigs": [{"require": 0}], "battlePassConfigsCollection": [{"require": 1}]})",
        R"({"battlePassConfigs": [{"require": 1}], "battlePassConfigsCollection": [{"require": 1}, {"require": 1}]})",
        R"({"battlePassConfigs": [{"require": 1, "chestType": "GOLD"}], "battlePassConfigsCollection": [{}]})",
        R"({"battlePassConfigs": [{"require": "1"}], "battlePassConfigsCollection": [{}]})",
        R"([1, 2])",
    };
    for (const char* text : bad) {
        std::string error;
        // A refused table comes back empty and always with a reason in these cases; the two are
        // checked together so that a failure cannot be silent.
        EXPECT_FALSE(BattlePassTable::FromJsonText(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    std::string rows = R"({"battlePassConfigs": [)";
    for (int i = 0; i < 32; ++i)
        rows += std::string(i ? "," : "") + R"({"require": 1})";
    rows += R"(], "battlePassConfigsCollection": []})";
    // The error pointer may be null when the caller does not want the reason.
    EXPECT_FALSE(BattlePassTable::FromJsonText(rows, nullptr));

    // The flag is still 1 and the level still 29, so the absent table alone turns off both the
    // pass and its preview.
    data.SetTable(std::nullopt);
    EXPECT_FALSE(data.IsUnlock());
    EXPECT_FALSE(data.IsPreview());
}

TEST_F(BattlePassRulesTest, BadSavedValuesReadAsDefaults) {
    data.ResetBattlePass();
    // Written as raw text under the saved keys, so the bad values arrive by the reading path, as
    // they would from a damaged save.
    engine::PlayerPrefs::SetString("CurBattlePassUnlock", "-3");
    engine::PlayerPrefs::SetString("CurBattlePassProgress", "-1");
    EXPECT_EQ(BattlePassConfigDatabase::CurUnlock(), 0);
    EXPECT_EQ(BattlePassConfigDatabase::CurProgress(), 0);
    EXPECT_EQ(data.CountCollectableRewards(), 0);
    // One pair for each bound: a milestone below 1, a milestone above the table's four rows, and
    // negative progress. The pair is replaced as a whole, so {2, -1} does not keep its good half.
    // {4, 2} is valid because a complete track may hold leftover points.
    for (std::pair<int, int> last : {std::pair{0, 0}, {5, 0}, {2, -1}}) {
        PersistentData::BattlePassLastOpenProgress().SetValue(last);
        EXPECT_EQ(data.LastOpenProgress(), (std::pair<int, int>{1, 0}));
    }
    PersistentData::BattlePassLastOpenProgress().SetValue({4, 2});
    EXPECT_EQ(data.LastOpenProgress(), (std::pair<int, int>{4, 2}));
}

TEST_F(BattlePassRulesTest, NotificationTimes) {
    EXPECT_FALSE(data.CheckNotiEnd());  // no season yet: the default end is now
    data.ResetBattlePass();
    EXPECT_EQ(data.CheckNotiEnd(), gametest::At("2025-03-26T10:00:00Z"));
    // The reward reminder comes 30 seconds after now while something can be claimed. Milestone 0's
    // free cell is the only such cell in a fresh season without the gold pass, so claiming it
    // removes the reminder.
    EXPECT_EQ(data.CheckNotiReward(), gametest::At("2025-03-12T10:00:30Z"));  // milestone 0
    data.Claim(0, false);
    EXPECT_FALSE(data.CheckNotiReward());
    // This lands exactly on the end, which already counts as over.
    AdvanceSeconds(14 * 86400.0);
    EXPECT_FALSE(data.CheckNotiEnd());
}

}  // namespace
