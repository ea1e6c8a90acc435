// The win streak's period, counting, claims and leftovers, on a stepped calendar in three time zones.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nWinStreak/WinStreakConfig.h"

namespace {

using gametest::At;
using KRV::Winstreak::WinStreakConfig;
using KRV::Winstreak::WinStreakTable;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using nGame::nRemoteConfig::RemoteConfigControl;

// Monday to Friday, Saturday to claim; milestones at 3, 5 and 7, the period ends early at 7.
constexpr const char* TABLE = R"({
  "LevelPreview": 11, "LevelUnlock": 21, "eventDay": [1, 2, 3, 4, 5], "extraDay": 6, "HighestWinStreak": 7,
  "Configs": [
    {"id": 1, "level": 3, "chestType": "WOOD", "rewardEnumKeys": ["coin", "hammer"], "rewardCount": [50, 1]},
    {"id": 2, "level": 5, "chestType": "GREEN", "rewardEnumKeys": ["coin"], "rewardCount": [100]},
    {"id": 3, "level": 7, "chestType": "RED", "rewardEnumKeys": ["drill", "coin"], "rewardCount": [2, 25]}],
  "ConfigsCollection": [
    {"id": 1, "level": 3, "chestType": "WOOD", "rewardEnumKeys": ["card_pack_1"], "rewardCount": [1]}]
})";

// Runs a WinStreakConfig directly on the small table above, without manager or screens. The
// counters live in PersistentData and not in the config, so the tests set and read them there.
class WinStreakRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        auto table = WinStreakTable::FromJsonText(TABLE, &error);
        ASSERT_TRUE(table) << error;
        config.SetTable(std::move(table));
        RemoteConfigControl::win_streak_active = 1;
        // Exactly LevelUnlock, the lowest level at which the event is active.
        PersistentData::PlayingLevel().SetValue(21);
        // The counter is static because the listener is a plain function, so its value outlives a
        // test and has to be cleared here.
        resets = 0;
        nGame::nGameEvent::EventDispatcher::AddListener(&OnReset);
    }
    void TearDown() override {
        // The switch is static too and would otherwise stay on for whichever test runs next.
        RemoteConfigControl::win_streak_active = 0;
        GameFixture::TearDown();
    }
    static std::string End() { return PersistentData::WinStreakEndDate().Value().value_or(""); }
    // Writes the three saved values directly, bypassing AddPoint() and MarkClaimed(), so a test
    // can start from any state. Bit n of bits means that the milestone with id n is claimed.
    void Streak(int streak, int best, uint32_t bits = 0) {
        PersistentData::WinStreak().SetValue(streak);
        PersistentData::WinStreakMax().SetValue(best);
        PersistentData::WinStreakChestOpened().SetValue(static_cast<int>(bits));
    }
    std::vector<int> ClaimableLevels() const {
        std::vector<int> out;
        for (const auto& m : config.GetClaimableRewards())
            out.push_back(m.level);
        return out;
    }

    WinStreakConfig config;
    static inline int resets = 0;
    static void OnReset(const nGame::nGameEvent::EventWinStreakReset&) { ++resets; }
};

// The offsets run from twelve hours behind UTC to fourteen ahead, so the local date often differs
// from the UTC one. At 23:30 UTC on Friday it is already Saturday 13:30 at +14 hours, yet the
// period must still end that Friday.
TEST_F(WinStreakRulesTest, APeriodEndsAtTheLastEventDayInUtcWhateverTheLocalZone) {
    struct Case {
        const char* resetAt;
        const char* end;
    } cases[] = {
        {"2025-03-12T10:00:00Z", "2025-03-14T23:59:59Z"},  // Wednesday
        {"2025-03-14T00:30:00Z", "2025-03-14T23:59:59Z"},  // on the last day itself
        {"2025-03-14T23:30:00Z", "2025-03-14T23:59:59Z"},
        {"2025-03-15T12:00:00Z", "2025-03-21T23:59:59Z"},  // Saturday: the next week's Friday
        {"2025-03-16T00:00:00Z", "2025-03-21T23:59:59Z"},  // Sunday
    };
    for (int offset : {-12 * 3600, 0, 14 * 3600}) {
        calendar.SetLocalOffset(offset);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.resetAt) + " offset " + std::to_string(offset));
            SetNow(c.resetAt);
            // An empty end date makes Init() open a new period, so each case computes its end
            // afresh instead of keeping the previous one.
            PersistentData::WinStreakEndDate().SetValue(Text{""});
            const int before = resets;
            config.Init();
            EXPECT_EQ(End(), c.end);
            EXPECT_EQ(resets - before, 1);
            // The countdown runs to the saved end: from Wednesday 10:00:00 to Friday 23:59:59 is 2
            // days, 13 hours, 59 minutes and 59 seconds, or 223199 seconds.
            EXPECT_NEAR(config.CacheTime(), etc::DateTimeText::SecondsBetween(At(c.resetAt), At(c.end)), 1.0);
        }
    }
}

TEST_F(WinStreakRulesTest, TheClaimOnlyDayCountsDownItsOwnDayAndTheNextDayResets) {
    for (int offset : {-12 * 3600, 0, 14 * 3600}) {
        SCOPED_TRACE(offset);
        calendar.SetLocalOffset(offset);
        // Each pass takes the clock back to Wednesday. The end date left by the previous pass
        // would no longer fit, so it is emptied before Init().
        SetNow("2025-03-12T10:00:00Z");
        PersistentData::WinStreakEndDate().SetValue(Text{""});
        config.Init();
        Streak(0, 0);
        EXPECT_TRUE(config.IsActive());
        // While the event runs, the claimable time is simply the time to its end. On Saturday it
        // switches to the end of that day, which leaves 43199 seconds at noon.
        EXPECT_NEAR(config.TimeLeftClaimable(), 2 * 86400 + 14 * 3600 - 1, 1.0);

        SetNow("2025-03-15T12:00:00Z");  // Saturday
        EXPECT_FALSE(config.IsActive());
        EXPECT_FALSE(config.IsAbleViewPopup()) << "nothing to claim: no popup";
        // A best of 4 has passed the milestone at 3 without claiming it, and that alone makes the
        // popup available on the claim-only day.
        Streak(0, 4);
        EXPECT_TRUE(config.IsAbleViewPopup());
        EXPECT_LT(config.TimeLeftActive(), 0);
        EXPECT_NEAR(config.TimeLeftClaimable(), 12 * 3600 - 1, 1.0);
        EXPECT_EQ(End(), "2025-03-14T23:59:59Z") << "the period is kept through Saturday";

        SetNow("2025-03-16T00:00:00Z");  // Sunday
        const int before = resets;
        // There is no Init() here: asking for the time left is itself enough to notice the new
        // week and reset. The reset count therefore has to be read before this call.
        EXPECT_GT(config.TimeLeftActive(), 0);
        EXPECT_EQ(resets - before, 1);
        EXPECT_EQ(End(), "2025-03-21T23:59:59Z");
        EXPECT_EQ(PersistentData::WinStreakMax().Value(), 0);
        EXPECT_TRUE(PersistentData::ShowWinStreakToday().Value());
        // The reset stored the unclaimed milestone at 3 as leftovers, and these are dropped so
        // that the next offset starts without them.
        config.CollectedLastEventRewards();
    }
}

// The fixture's clock stands on Wednesday 12 March. An end on 21 March is more than eight days
// away and cannot belong to a running period, so it is treated like garbage.
TEST_F(WinStreakRulesTest, AnUnreadableOrFarFutureEndStartsANewPeriod) {
    for (const char* saved : {"garbage", "2025-03-21T23:59:59Z", "9999-12-31T23:59:59Z"}) {
        SCOPED_TRACE(saved);
        PersistentData::WinStreakEndDate().SetValue(Text{saved});
        Streak(4, 4);
        config.Init();
        EXPECT_EQ(End(), "2025-03-14T23:59:59Z");
        EXPECT_EQ(PersistentData::WinStreak().Value(), 0);
        EXPECT_GT(config.CacheTime(), 0);
        EXPECT_LT(config.CacheTime(), 3 * 86400);
        // Each reset turns the best streak of 4 into leftovers for the milestone at 3, which would
        // otherwise pile up from pass to pass.
        config.CollectedLastEventRewards();
    }
    PersistentData::WinStreakEndDate().SetValue(Text{"2025-03-20T09:00:00Z"});  // within 8 days: still ours
    // Init() keeps an acceptable end exactly as saved, even though 20 March is a Thursday and
    // 09:00 is not the end of a day.
    config.Init();
    EXPECT_EQ(End(), "2025-03-20T09:00:00Z");
}

// Claimable means a level no higher than the best streak with its bit clear. In the last row a
// best of 9 with only id 3 claimed still leaves 3 and 5, so claims need not go in order.
TEST_F(WinStreakRulesTest, TheBestStreakDecidesWhatIsClaimable) {
    // Opens the period first, because a reset in the middle of the cases would wipe the counters
    // they write.
    config.Init();
    struct Case {
        int streak, best;
        uint32_t bits;
        std::vector<int> claimable;
        // True in the rows where the running streak stands exactly on an unclaimed milestone. A
        // best streak above one is not enough, as the row with 0 and 7 shows.
        bool reach;
        // The lowest milestone strictly above the best streak: 3 gives 5 and 5 gives 7. From the
        // top milestone on there is none, and the answer is 0.
        int nearestOfBest;
    } cases[] = {
        {0, 0, 0, {}, false, 3},
        {3, 3, 0, {3}, true, 5},
        {5, 5, 1u << 1, {5}, true, 7},  // 3 claimed: 5 is left, and reached at 5
        {5, 5, (1u << 1) | (1u << 2), {}, false, 7},
        {0, 7, 0, {3, 5, 7}, false, 0},  // lost at 4 with best 7
        {4, 9, 1u << 3, {3, 5}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.streak) + "/" + std::to_string(c.best));
        Streak(c.streak, c.best, c.bits);
        EXPECT_EQ(ClaimableLevels(), c.claimable);
        EXPECT_EQ(config.ReachTarget(), c.reach);
        EXPECT_EQ(config.GetNearestMilestone(c.best), c.nearestOfBest);
    }

    Streak(4, 7);
    config.LoseGame();
    EXPECT_EQ(PersistentData::WinStreak().Value(), 0);
    EXPECT_EQ(PersistentData::WinStreakMax().Value(), 7);
    config.AddPoint(1);
    EXPECT_EQ(PersistentData::WinStreak().Value(), 1);
    EXPECT_EQ(PersistentData::WinStreakMax().Value(), 7);
    // The best streak rises only when the running one passes it, and it is not capped at the top
    // milestone: 7 becomes 8.
    Streak(7, 7);
    config.AddPoint(1);
    EXPECT_EQ(PersistentData::WinStreakMax().Value(), 8);
}

// Preview opens at LevelPreview, 11, and active play at LevelUnlock, 21, so level 20 sees the
// preview only and level 10 neither. A switch at 0 or a day outside the event closes both.
TEST_F(WinStreakRulesTest, SwitchLevelAndDayGateTheEvent) {
    struct Case {
        int remote, level;
        const char* now;
        bool active, preview;
    } cases[] = {
        {1, 21, "2025-03-12T10:00:00Z", true, true},   {0, 21, "2025-03-12T10:00:00Z", false, false},
        {1, 20, "2025-03-12T10:00:00Z", false, true},  {1, 10, "2025-03-12T10:00:00Z", false, false},
        {1, 30, "2025-03-16T10:00:00Z", false, false},  // Sunday
        {5, 21, "2025-03-10T00:00:00Z", true, true},    // any value other than 0 is on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " level " + std::to_string(c.level));
        RemoteConfigControl::win_streak_active = c.remote;
        PersistentData::PlayingLevel().SetValue(c.level);
        SetNow(c.now);
        EXPECT_EQ(config.IsActive(), c.active);
        EXPECT_EQ(config.IsPreview(), c.preview);
    }
}

TEST_F(WinStreakRulesTest, LeftoversMergeByTypeAndOutliveARestart) {
    config.Init();
    Streak(0, 5, 0);  // 3 and 5 unclaimed: 50 + 100 coins and a hammer
    // Sunday is past the claim-only day, so this Init() ends the period and saves what was still
    // unclaimed.
    SetNow("2025-03-16T09:00:00Z");
    config.Init();
    {
        WinStreakConfig restarted;  // a new run reads what the reset saved
        restarted.SetTable(WinStreakTable::FromJsonText(TABLE, nullptr));
        auto left = restarted.GetLastEventRewards();
        ASSERT_TRUE(left);
        EXPECT_EQ(*left, (std::vector<RewardDefinition>{{TypeReward::coin, 150}, {TypeReward::hammer, 1}}));
    }
    // A second period's leftovers join the first's.
    Streak(0, 7, 1u << 1);
    SetNow("2025-03-23T09:00:00Z");
    config.Init();
    auto left = config.GetLastEventRewards();
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, (std::vector<RewardDefinition>{
                         {TypeReward::coin, 275}, {TypeReward::hammer, 1}, {TypeReward::drill, 2}}));
    config.CollectedLastEventRewards();
    EXPECT_FALSE(config.GetLastEventRewards());

    engine::PlayerPrefs::SetString(WinStreakConfig::LEFTOVERS_KEY, "[{\"type\": \"nope\"");
    EXPECT_FALSE(config.GetLastEventRewards()) << "an unreadable list reads as none";
}

// OpenAllChest() needs both every chest claimed and a best streak of at least HighestWinStreak.
// The test takes each condition away in turn.
TEST_F(WinStreakRulesTest, ClaimingEveryChestAtTheTopEndsThePeriodAndMarksOnce) {
    config.Init();
    Streak(7, 7);
    const auto& ladder = config.configs();
    EXPECT_TRUE(config.MarkClaimed(ladder[0]));
    EXPECT_FALSE(config.MarkClaimed(ladder[0])) << "a second claim books nothing";
    EXPECT_TRUE(config.MarkClaimed(ladder[1]));
    EXPECT_FALSE(config.OpenAllChest());
    EXPECT_TRUE(config.MarkClaimed(ladder[2]));
    EXPECT_TRUE(config.OpenAllChest());
    PersistentData::WinStreakMax().SetValue(6);
    EXPECT_FALSE(config.OpenAllChest()) << "below HighestWinStreak the period goes on";
}

// The end notice falls one day before the period's end. The reward notice exists only while
// something is claimable and is set 30 seconds after the current time.
TEST_F(WinStreakRulesTest, NoticesFollowTheEndAndTheClaimables) {
    config.Init();
    Streak(1, 1);
    ASSERT_TRUE(config.CheckNotiEnd());
    EXPECT_EQ(etc::DateTimeText::Format(*config.CheckNotiEnd()), "2025-03-13T23:59:59Z");
    EXPECT_FALSE(config.CheckNotiReward());
    Streak(3, 3);
    ASSERT_TRUE(config.CheckNotiReward());
    EXPECT_EQ(etc::DateTimeText::Format(*config.CheckNotiReward()), "2025-03-12T10:00:30Z");
    // The milestone at 3 is still unclaimed on Saturday, but neither notice is planned once the
    // event days are over.
    SetNow("2025-03-15T10:00:00Z");
    EXPECT_FALSE(config.CheckNotiEnd());
    EXPECT_FALSE(config.CheckNotiReward());
}

TEST_F(WinStreakRulesTest, TheTableCheckRejectsWhatTheRulesCannotRunOn) {
    const std::string good = TABLE;
    // Replaces the first occurrence in a copy of the good table, so each case has a single defect.
    // The text searched for must occur in TABLE, otherwise replace() throws.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Indexes in the messages count from 0 while ids count from 1, so the entry at [1] must have
    // id 2. The collection case puts an empty list in front and moves the real one under the key
    // x, which keeps the JSON valid.
    struct Case {
        std::string text;
        const char* why;
    } cases[] = {
        {with("\"eventDay\": [1, 2, 3, 4, 5]", "\"eventDay\": []"), "eventDay is empty"},
        {with("\"eventDay\": [1, 2, 3, 4, 5]", "\"eventDay\": [1, 7]"), "a weekday outside 0..6"},
        {with("{\"id\": 2, \"level\": 5", "{\"id\": 3, \"level\": 5"), "Configs [1] is not id 2"},
        {with("{\"id\": 2, \"level\": 5", "{\"id\": 2, \"level\": 3"), "Configs [1] repeats level 3"},
        {with("\"rewardCount\": [100]", "\"rewardCount\": [100, 1]"), "Configs [1] has rewards that do not pair up"},
        {with("\"chestType\": \"GREEN\"", "\"chestType\": \"GOLD\""), "an unknown chestType 'GOLD'"},
        {with("\"ConfigsCollection\": [", "\"ConfigsCollection\": [], \"x\": ["), "ConfigsCollection is empty"},
        {"[]", "not a JSON object"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WinStreakTable::FromJsonText(c.text, &error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string error;
    // The table the game ships must pass the same check as the small one used here.
    auto shipped = engine::Resources::LoadText(WinStreakConfig::ASSET_KEY);
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(WinStreakTable::FromJsonText(*shipped, &error)) << error;

    WinStreakConfig off;
    // Without a table the event is off, and Init() must not even write an end date.
    off.SetTable(std::nullopt);
    EXPECT_FALSE(off.IsActive());
    off.Init();
    EXPECT_EQ(End(), "") << "an event that is off touches nothing";
}

}  // namespace
