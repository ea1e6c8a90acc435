// The boat race's periods, bots, points, ladder and tables, on a stepped calendar.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace {

using gametest::At;
using KRV::BoatRaceBot;
using KRV::BoatRaceDataHandler;
using KRV::BoatRaceTable;
using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
namespace ev = nGame::nGameEvent;

// Friday and Saturday; three races.
constexpr const char* TABLE = R"({
  "activeDays": [5, 6], "fakeBotTime": 600,
  "boatRaceConfigs": [
    {"level": 5, "botCount": 4, "botMinTime": 60, "botMaxTime": 120, "chest": "WOOD", "rewards": [{"type": 0, "value": 50}]},
    {"level": 6, "botCount": 2, "botMinTime": 60, "botMaxTime": 120, "chest": "RED", "rewards": [{"type": 0, "value": 80}]},
    {"level": 3, "botCount": 0, "botMinTime": 60, "botMaxTime": 120, "chest": "BLUE", "rewards": [{"type": 0, "value": 90}]}]
})";

// Runs the handler on a calendar that moves just when a test sets it, with seeded random numbers
// and a count of the stage ends it reports.
class BoatRaceRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The defaults come first, because levelUnlock is read from them below. The player is put
        // exactly on that level, the lowest at which the race is open.
        RemoteConfigControl::boatRace = {};
        SetNow("2025-03-14T10:00:00Z");  // a Friday
        PersistentData::PlayingLevel().SetValue(RemoteConfigControl::boatRace.levelUnlock);
        // Rule draws now come from the fixture's seeded stream, so a run can be repeated.
        etc::RuleRandom::Inject(BoatRaceDataHandler::RULE_STREAM, &random);
        ends = wins = 0;
        ev::EventDispatcher::AddListener(&OnEnd);
        // Comes last, since loading the table already reads the calendar, the level and the saved
        // race.
        Load();
    }
    void TearDown() override {
        // The stream is a member of this fixture, so its pointer must be withdrawn before the
        // fixture goes.
        etc::RuleRandom::Inject(BoatRaceDataHandler::RULE_STREAM, nullptr);
        GameFixture::TearDown();
    }
    // A new start of the game on the saved state.
    void Load() {
        std::string error;
        auto table = BoatRaceTable::FromJsonText(TABLE, &error);
        ASSERT_TRUE(table) << error;
        // Setting the table makes the handler read the saved state again. Tests that write to
        // PersistentData call Load() afterwards for this reason.
        handler.SetTable(std::move(table));
    }
    static void OnEnd(const ev::EventBoatRaceEndStage& e) {
        ++ends;
        wins += e.isWin;
    }

    BoatRaceDataHandler handler;
    engine::RandomStream random{11};
    // Static because the listener is a plain function without access to the fixture. SetUp() sets
    // both back to 0 for the next test.
    static inline int ends = 0, wins = 0;
};

TEST_F(BoatRaceRulesTest, APeriodRunsOverTheActiveDaysAndEndsAtTheFirstDayOff) {
    struct Case {
        const char* now;
        const char* savedEnd;  // "" for none
        float left;
        bool newPeriod;
    } cases[] = {
        {"2025-03-14T10:00:00Z", "", 38 * 3600, true},                      // Friday 10:00: to Sunday 00:00
        {"2025-03-15T23:00:00Z", "", 3600, true},                           // Saturday 23:00
        {"2025-03-15T23:00:00Z", "2025-03-16T00:00:00Z", 3600, false},      // the period saved
        {"2025-03-14T10:00:00Z", "2025-03-10T00:00:00Z", 38 * 3600, true},  // an old period
        {"2025-03-14T10:00:00Z", "2025-03-30T00:00:00Z", 38 * 3600, true},  // further than a week: not ours
        {"2025-03-14T10:00:00Z", "soon", 38 * 3600, true},                  // unreadable
        {"2025-03-16T10:00:00Z", "", 0, false},                             // Sunday: locked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " end '" + c.savedEnd + "'");
        SetNow(c.now);
        PersistentData::BoatRaceEndTime().SetValue(etc::Text{c.savedEnd});
        // Race 2 and a false view flag are marks. A new period replaces them with race 0 and true,
        // while a kept period, or a day without a race, leaves them alone.
        PersistentData::BoatRaceRaceId().SetValue(2);
        PersistentData::BoatRaceIsViewEndEvent().SetValue(false);
        Load();
        EXPECT_FLOAT_EQ(handler.TimeLeft(), c.left);
        EXPECT_EQ(handler.Data().raceId, c.newPeriod ? 0 : 2);
        EXPECT_EQ(handler.Data().isViewEndEvent, c.newPeriod);
        EXPECT_EQ(handler.IsResetableEvent(), c.newPeriod);
    }
    // One level short of the unlock on an active Friday, so the level alone keeps the race closed.
    PersistentData::PlayingLevel().SetValue(RemoteConfigControl::boatRace.levelUnlock - 1);
    SetNow("2025-03-14T10:00:00Z");
    Load();
    EXPECT_FALSE(handler.IsUnlock()) << "unlocked once the level to play is levelUnlock";
    EXPECT_FLOAT_EQ(handler.TimeLeft(), 0);
}

TEST_F(BoatRaceRulesTest, ABotsPointsFollowTheTimeSinceItsMomentWithinTheirBounds) {
    struct Case {
        int elapsed, minTime, maxTime;
    } cases[] = {{0, 60, 120}, {60, 60, 120}, {119, 60, 120}, {3600, 120, 600}, {86400, 60, 120}};
    for (const auto& c : cases) {
        // The gain and the wait are drawn at random, so each case is tried 30 times against its
        // bounds.
        for (int i = 0; i < 30; ++i) {
            SCOPED_TRACE(std::to_string(c.elapsed) + " s, " + std::to_string(c.minTime) + ".." +
                         std::to_string(c.maxTime));
            const int64_t now = etc::ClockExtension::ToTimeStamp(etc::DateTimeText::UtcNow());
            // The bot starts with 2 points, and its moment to score passed c.elapsed seconds ago.
            BoatRaceBot bot{"Bo", 2, now - c.elapsed};
            BoatRaceDataHandler::AddBotPoint(bot, c.minTime, c.maxTime, etc::DateTimeText::UtcNow(), random);
            const int gained = bot.point - 2;
            // One point is for the moment itself, and the rest come from the elapsed time: at
            // least at the slowest pace, at most at the fastest. For 3600 s with 120 to 600 s a
            // point, that is 6 + 1 = 7 up to 30 + 1 = 31.
            EXPECT_GE(gained, etc::Utility::RoundToInt(static_cast<float>(c.elapsed) / c.maxTime) + 1);
            EXPECT_LE(gained, etc::Utility::RoundToInt(static_cast<float>(c.elapsed) / c.minTime) + 1);
            const int64_t wait = bot.nextAddPoint - now;
            // The next moment is set from now, not from the missed one, and the wait may equal
            // minTime but not maxTime.
            EXPECT_GE(wait, c.minTime);
            EXPECT_LT(wait, c.maxTime);
        }
    }
}

TEST_F(BoatRaceRulesTest, ADayAwayCatchesEveryBotUpAtOnceCappedAtTheLevelWithOneEnd) {
    handler.StartEvent();
    ASSERT_EQ(handler.Data().bots->size(), 4u);
    EXPECT_FALSE(handler.IsResetableEvent());
    for (const auto& bot : *handler.Data().bots) {
        EXPECT_EQ(bot.name.find(' '), std::string::npos) << "the given name only";
        EXPECT_EQ(bot.point, 0);
    }
    // Saturday is still within the period begun on Friday, so the race goes on. A whole day is
    // worth far more than 5 points, even at one point in 600 s, which would give 144, so it is the
    // cap that sets the score.
    SetNow("2025-03-15T10:00:00Z");
    handler.OnLoad();  // the game opened again a day later (the shipped ladder opens at level 5 too)
    for (const auto& bot : *handler.Data().bots)
        EXPECT_EQ(bot.point, 5) << bot.name;
    // Four bots reach the goal in the same update, yet the end is reported once, and as a loss.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(handler.Data().isCompletedStage);
    EXPECT_FALSE(handler.Data().isViewEndEvent) << "the loss waits to be seen";
    EXPECT_FALSE(handler.IsResetableEvent());
    handler.UpdateBotData();
    EXPECT_EQ(ends, 1) << "a finished race ticks no more";
}

TEST_F(BoatRaceRulesTest, TheTickScoresTheBotsAndReadsTheTimeFromTheCalendar) {
    handler.StartEvent();
    ASSERT_FLOAT_EQ(handler.TimeLeft(), 38 * 3600);
    // The calendar moves 1 s a turn, while the three frames add up to slightly more, about 1.007
    // s. Over 400 turns the frames would come to about 402.7 s, so the exact 400 below shows that
    // the time left is read from the calendar.
    for (int s = 0; s < 400; ++s) {
        AdvanceSeconds(1);
        handler.OnUpdate(1.0f / 3);  // frames capped at a third of a second
        handler.OnUpdate(1.0f / 3);
        handler.OnUpdate(0.34f);
    }
    EXPECT_FLOAT_EQ(handler.TimeLeft(), 38 * 3600 - 400);
    const auto& bots = *handler.Data().bots;
    // Three waits of less than 120 s each fit into 400 s.
    EXPECT_GE(bots[handler.Data().trueBotIdx].point, 3) << "the fast bot scores every 60..120 s";
    EXPECT_EQ(PersistentData::BoatRaceBots().Value(), handler.Data().bots) << "saved as it changes";
}

TEST_F(BoatRaceRulesTest, PointsRanksAndTheLadder) {
    handler.StartEvent();
    // Puts the bots' next points too far off to be reached, so their scores hold still. Half of
    // the largest value leaves room to add to it without overflow.
    handler.Data().bots = std::vector<BoatRaceBot>{{"A", 3, INT64_MAX / 2}, {"B", 4, INT64_MAX / 2}};
    for (int i = 0; i < 3; ++i)
        handler.AddPoint(1);
    // The player has 3 points against 3 and 4. A tie counts in the player's favour, so just the
    // bot with 4 is ahead.
    EXPECT_EQ(handler.GetPlayerRank(), 2) << "level with one bot, behind the other";
    handler.ResetPoint();
    EXPECT_EQ(PersistentData::BoatRacePlayerPoint().Value(), 0);
    // The first race is won at 5 points, so the fifth call ends the stage. The three points from
    // before were reset and don't count.
    for (int i = 0; i < 5; ++i)
        handler.AddPoint(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(handler.Data().isCompletedStage);
    ASSERT_TRUE(handler.CheckNotiReward());
    handler.Data().isViewEndEvent = true;
    EXPECT_FALSE(handler.CheckNotiReward()) << "claimed: nothing to announce";

    // The ladder has three races, so four steps from index 0 would run past its end; the index
    // stops at 2.
    for (int i = 0; i < 4; ++i)
        handler.AddRaceId();
    EXPECT_EQ(handler.Data().raceId, 2) << "the last race repeats";
    EXPECT_EQ(handler.Race().level, 3);
    handler.StartEvent();
    EXPECT_TRUE(handler.Data().bots->empty()) << "a race without bots";
    EXPECT_EQ(handler.GetPlayerRank(), 1);
}

TEST_F(BoatRaceRulesTest, BadSavedDataReadsAsDefaultsOrIsRebuilt) {
    handler.StartEvent();
    // Cut off in the middle, so the text cannot be parsed as a list of bots.
    engine::PlayerPrefs::SetString("BoatRaceBots", "[{\"name\": ");
    PersistentData::BoatRaceRaceId().SetValue(99);
    Load();
    ASSERT_TRUE(handler.Data().bots) << "a running race's unreadable crew is made again";
    EXPECT_EQ(handler.Race().level, 3) << "the ladder index is clamped";
    // Index 99 becomes 2, and that race has no bots. The crew made again is therefore an empty
    // list, which is not the same as no list.
    EXPECT_EQ(handler.Data().bots->size(), 0u);

    PersistentData::BoatRaceRaceId().SetValue(0);
    // Beyond the four bots of the first race; the handler must get through loading and starting
    // with it.
    PersistentData::BoatRaceTrueBot().SetValue(17);
    Load();
    handler.StartEvent();
    // A negative index is read as 0 on load. The update that follows works on the bots with that
    // index and must not reach outside the list.
    PersistentData::BoatRaceTrueBot().SetValue(-4);
    Load();
    EXPECT_EQ(handler.Data().trueBotIdx, 0);
    handler.UpdateBotData();
}

TEST_F(BoatRaceRulesTest, TablesThatCannotRunAreRefused) {
    // The refused tables, in order: no day off, so a period could not end; no races; a goal of 0;
    // a shortest wait of 0; a shortest wait equal to the longest; a fakeBotTime below the longest
    // wait; a negative number of bots; and an unknown chest.
    const char* bad[] = {
        R"({"activeDays": [0,1,2,3,4,5,6], "boatRaceConfigs": [{"level": 5, "botCount": 1, "botMinTime": 1, "botMaxTime": 2}]})",
        R"({"activeDays": [5], "boatRaceConfigs": []})",
        R"({"activeDays": [5], "boatRaceConfigs": [{"level": 0, "botCount": 1, "botMinTime": 1, "botMaxTime": 2}]})",
        R"({"activeDays": [5], "boatRaceConfigs": [{"level": 5, "botCount": 1, "botMinTime": 0, "botMaxTime": 2}]})",
        R"({"activeDays": [5], "boatRaceConfigs": [{"level": 5, "botCount": 1, "botMinTime": 9, "botMaxTime": 9}]})",
        R"({"activeDays": [5], "fakeBotTime": 50, "boatRaceConfigs": [{"level": 5, "botCount": 1, "botMinTime": 9, "botMaxTime": 60}]})",
        R"({"activeDays": [5], "boatRaceConfigs": [{"level": 5, "botCount": -1, "botMinTime": 1, "botMaxTime": 2}]})",
        R"({"activeDays": [5], "boatRaceConfigs": [{"level": 5, "chest": "GOLD", "botMinTime": 1, "botMaxTime": 2}]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(BoatRaceTable::FromJsonText(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The table that comes with the game has to pass the same checks, so a bad edit to it shows up
    // here.
    auto shipped = engine::Resources::LoadText(BoatRaceDataHandler::ASSET_KEY);
    ASSERT_TRUE(shipped);
    std::string error;
    EXPECT_TRUE(BoatRaceTable::FromJsonText(*shipped, &error)) << error;
    BoatRaceDataHandler off;
    // Without a table the race stays closed, although the day and the level would both allow it.
    off.SetTable(std::nullopt);
    EXPECT_FALSE(off.IsUnlock());
    EXPECT_FALSE(off.IsResetableEvent());
}

}  // namespace
