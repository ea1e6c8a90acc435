// The turbo race's offer, renewal, bot jumps, ranks and tables, on a stepped calendar.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"

namespace {

using KRV::TurboRace::TurboRaceBotData;
using KRV::TurboRace::TurboRaceConfig;
using KRV::TurboRace::TurboRaceTable;
using nGame::nData::PersistentData;
using nGame::nData::Text;
using nGame::nRemoteConfig::RemoteConfigControl;

// Mon, Tue, Wed; five leagues; no spread, so a bot's target is its final score.
constexpr const char* TABLE = R"({
  "activeDays": [1, 2, 3], "upperRank": 1, "lowerRank": 4,
  "rankRewards": [{"type": 0, "value": 150}],
  "races": [{"bots": [100, 200, 300, 360], "modify": 0}, {"bots": [100, 200, 300, 360], "modify": 0},
            {"bots": [100, 200, 300, 360], "modify": 0}, {"bots": [50], "modify": 0}, {"bots": []}]
})";

// Checks the turbo race's rules without any screen, by writing saved race data, setting a stepped
// clock and asking the config what follows. The set-up installs a small table, puts the player
// exactly at the unlock level and feeds the rule stream from a seeded generator, so random jumps
// repeat from run to run. Tests store a start time, bots, points and league, then read back time
// left, rank or renewal. In the saved bots maxPoint is the target, while in the list GetBotsData
// returns it is the score shown at that moment. Remote settings and the injected stream are shared
// static state, so both are put back after each test.
class TurboRaceRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The remote settings are static, so they go back to defaults before anything below reads
        // them, such as levelUnlock for the player's level.
        RemoteConfigControl::turboRace = {};
        std::string error;
        auto table = TurboRaceTable::FromJsonText(TABLE, &error);
        ASSERT_TRUE(table) << error;
        config.SetTable(std::move(table));
        etc::RuleRandom::Inject(TurboRaceConfig::RULE_STREAM, &random);
        // The stored level counts one below the unlock number: levelUnlock - 1 is the lowest value
        // that gets an offer, and the first test shows that levelUnlock - 2 gets none.
        PersistentData::PlayingLevel().SetValue(RemoteConfigControl::turboRace.levelUnlock - 1);
    }
    void TearDown() override {
        // The injected pointer refers to a member of this fixture, so it must be withdrawn before
        // the fixture is destroyed.
        etc::RuleRandom::Inject(TurboRaceConfig::RULE_STREAM, nullptr);
        RemoteConfigControl::turboRace = {};
        GameFixture::TearDown();
    }
    void SetStart(const char* iso) { PersistentData::TurboRaceStartTime().SetValue(Text{iso}); }
    // Bots standing at their final scores (their moments at the end).
    void SetFinals(std::vector<int> finals) {
        // Each bot's updateTime is set to the full event length, which leaves the catch-up no
        // jumps to add, so the given finals are the scores that get ranked.
        std::vector<TurboRaceBotData> bots;
        for (size_t i = 0; i < finals.size(); ++i)
            bots.push_back({"Bot " + std::to_string(i), RemoteConfigControl::turboRace.eventTime, finals[i]});
        PersistentData::TurboRaceBotsData().SetValue(bots);
    }
    int Rank() {
        int rank = 0;
        // The rank comes back through the reference argument. The call also brings the saved bots
        // up to date, and one test below uses it just for that.
        config.GetBotsData(rank);
        return rank;
    }

    TurboRaceConfig config;
    engine::RandomStream random{7};
};

// IsOpenable says whether the race shows at all, TryRenewEvent whether a new one may start. They
// differ when a race exists but is still running or waits to be settled, as in the second row:
// openable, but no renewal.
TEST_F(TurboRaceRulesTest, OfferAndRenewalFollowTheDaysTheLastStartAndTheSettlement) {
    struct Case {
        const char* now;
        const char* start;  // "" for none
        bool settled;
        bool openable, renew;
    } cases[] = {
        // Wednesday, an active day.
        {"2025-03-12T10:00:00Z", "", true, true, true},
        {"2025-03-12T10:00:00Z", "2025-03-12T08:00:00Z", false, true, false},  // today's race runs or waits
        {"2025-03-12T10:00:00Z", "2025-03-12T08:00:00Z", true, false, false},  // today's race is settled
        {"2025-03-12T10:00:00Z", "2025-03-11T12:00:00Z", true, true, true},    // yesterday's, settled
        {"2025-03-12T10:00:00Z", "2025-03-11T12:00:00Z", false, true, false},  // yesterday's blocks two days
        {"2025-03-12T10:00:00Z", "2025-03-09T12:00:00Z", false, true, true},   // 3 days ago: its reward is lost
        // Thursday, off the days: a race of the day before still shows, nothing new is offered.
        {"2025-03-13T10:00:00Z", "2025-03-12T10:00:00Z", false, true, false},
        {"2025-03-13T10:00:00Z", "2025-03-12T10:00:00Z", true, true, false},
        {"2025-03-13T10:00:00Z", "2025-03-10T10:00:00Z", false, false, false},
        {"2025-03-13T10:00:00Z", "", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " start '" + c.start + "' settled " + std::to_string(c.settled));
        SetNow(c.now);
        SetStart(c.start);
        // The collected flag is what marks a race as settled. All three inputs are written afresh
        // for each row, so no row depends on the one before it.
        PersistentData::TurboRaceCollectedRank().SetValue(c.settled);
        EXPECT_EQ(config.IsOpenable(), c.openable);
        EXPECT_EQ(config.TryRenewEvent(), c.renew);
    }
    // The clock and the empty start repeat the first row, which was openable, so the lower level
    // alone must turn the offer off.
    SetNow("2025-03-12T10:00:00Z");
    SetStart("");
    PersistentData::PlayingLevel().SetValue(RemoteConfigControl::turboRace.levelUnlock - 2);
    EXPECT_FALSE(config.IsOpenable()) << "below the unlock level";
}

// Time left follows the moment of the start and not the calendar date. Started at 23:50, the race
// has run 20 of its 30 minutes at 00:10, so 600 seconds remain.
TEST_F(TurboRaceRulesTest, ARaceAcceptedAt2350RunsIntoTheNextDateWhichMayStartOneOnceSettled) {
    SetNow("2025-03-11T23:50:00Z");  // Tuesday
    ASSERT_TRUE(config.TryRenewEvent());
    config.RenewEvent();
    EXPECT_FLOAT_EQ(config.TimeLeft(), 1800);
    EXPECT_FALSE(config.TryRenewEvent()) << "one start per date";
    SetNow("2025-03-12T00:10:00Z");
    EXPECT_FLOAT_EQ(config.TimeLeft(), 600);
    EXPECT_TRUE(config.IsOpenable());
    EXPECT_FALSE(config.TryRenewEvent()) << "still unsettled";
    SetNow("2025-03-12T00:30:00Z");
    // Exactly 1800 seconds after the start the race already counts as over, and -1 stands for no
    // running race.
    EXPECT_FLOAT_EQ(config.TimeLeft(), -1);
    PersistentData::TurboRaceCollectedRank().SetValue(true);
    EXPECT_TRUE(config.TryRenewEvent());
}

// RenewEvent first settles the league by the old race's rank and then builds bots for the new
// league. The player at 0 ties with four bots at 0, which is first place, so league 0 becomes
// league 1.
TEST_F(TurboRaceRulesTest, EveryBotShowsItsFirstJumpAtTheStartAndItsTargetAtTheEnd) {
    SetNow("2025-03-12T10:00:00Z");
    PersistentData::TurboRaceIdx().SetValue(0);
    PersistentData::TurboRaceCollectedRank().SetValue(true);
    SetFinals({0, 0, 0, 0});  // the last race: everyone at 0 below a player at 0, rank 1, league up
    config.RenewEvent();
    EXPECT_EQ(PersistentData::TurboRaceIdx().Value(), 1);
    int rank = 0;
    auto bots = config.GetBotsData(rank);
    ASSERT_EQ(bots.size(), 4u);
    for (const auto& bot : bots) {
        // The first jump is worth 5 to 20 points and shows at second zero, so no bot stands at 0
        // beside a player who has just started.
        EXPECT_GE(bot.maxPoint, 5) << bot.name;
        EXPECT_LE(bot.maxPoint, 20) << bot.name;
    }
    // All four bots already have points and the player has none, so the player is fifth.
    EXPECT_EQ(rank, 5);
    // The whole event length passes in one step. With modify at 0 the targets are exactly the
    // table's numbers for league 1.
    AdvanceSeconds(1800);
    bots = config.GetBotsData(rank);
    const std::vector<int> targets{100, 200, 300, 360};
    for (size_t i = 0; i < bots.size(); ++i)
        EXPECT_EQ(bots[i].maxPoint, targets[i]);
}

// Jumps are drawn from a random stream while catching up, so the result must not depend on how
// often the ranking is read. One bot is used because several bots sharing a stream could take
// their draws in a different order.
TEST_F(TurboRaceRulesTest, AnHourOfCatchUpInOneReadEqualsReadingEverySecondForOneBot) {
    RemoteConfigControl::turboRace.eventTime = 3600;
    SetNow("2025-03-12T10:00:00Z");
    auto run = [&](int readEvery) {
        // Both runs start from the same seed, so any difference comes from the reading pattern and
        // not from the numbers drawn.
        engine::RandomStream stream{99};
        etc::RuleRandom::Inject(TurboRaceConfig::RULE_STREAM, &stream);
        SetStart("2025-03-12T10:00:00Z");
        PersistentData::TurboRaceBotsData().SetValue({{"Solo", 1, 300}});
        SetNow("2025-03-12T10:00:00Z");
        std::vector<TurboRaceBotData> bots;
        int rank = 0;
        // With readEvery 1 this makes 3599 reads, with 3599 just one. Both stop one second before
        // the end, while the scores still come from jumps and not from the final target.
        for (int t = 0; t < 3599; t += readEvery) {
            AdvanceSeconds(readEvery);
            bots = config.GetBotsData(rank);
        }
        // The local stream dies with this call, so the fixture's generator is put back before
        // returning.
        etc::RuleRandom::Inject(TurboRaceConfig::RULE_STREAM, &random);
        return std::pair{PersistentData::TurboRaceBotsData().Value(), bots};
    };
    const auto ticked = run(1);
    const auto once = run(3599);
    EXPECT_EQ(ticked.first, once.first);
    EXPECT_EQ(ticked.second, once.second);
    // The catch-up must have carried the bot's saved moment up to the clock, otherwise two runs
    // that did nothing would also compare equal.
    EXPECT_GE(once.first[0].updateTime, 3599);
}

// Extreme targets must neither stall the catch-up nor overflow: 2000000000 is close to the largest
// 32-bit int, and -50 is a moment before the start.
TEST_F(TurboRaceRulesTest, TheCatchUpEndsForEveryTargetAndNoTargetStaysAtZero) {
    SetNow("2025-03-12T10:00:00Z");
    SetStart("2025-03-12T09:31:00Z");  // one minute left
    PersistentData::TurboRaceBotsData().SetValue(
        {{"Huge", 0, 18000}, {"Huger", -50, 2000000000}, {"None", 0, 0}, {"Below", 3, -5}});
    int rank = 0;
    auto bots = config.GetBotsData(rank);
    ASSERT_EQ(bots.size(), 4u);
    // The race began 29 minutes ago, so the saved moment must have reached at least 29 * 60 =
    // 1740.
    EXPECT_GE(PersistentData::TurboRaceBotsData().Value()[0].updateTime, 1740);
    EXPECT_EQ(bots[2].maxPoint, 0);
    EXPECT_EQ(bots[3].maxPoint, 0);
    // Huge and Huger are ahead of the player at 0, and the two bots at 0 tie with the player and
    // rank below, which gives third place.
    EXPECT_EQ(rank, 3);
    struct Case {
        // The bounds are the time a jump of 5 to 20 points takes at the pace that reaches the
        // target at the end. For 300 points in 1800 seconds a point takes 6 seconds, so 30 to 120.
        // For 18000 it takes 0.1 seconds, so 0.5 to 2, with the low end raised to 1 so that time
        // moves on. A target of 0 waits the whole event.
        int maxPoint, eventTime, lowest, highest;
    } steps[] = {{18000, 1800, 1, 2}, {300, 1800, 30, 120}, {100, 1800, 90, 360}, {0, 1800, 1800, 1800}};
    for (const auto& c : steps) {
        RemoteConfigControl::turboRace.eventTime = c.eventTime;
        // The step is random, so each case is drawn many times to test its range.
        for (int i = 0; i < 50; ++i) {
            const int step = config.GetRandomUpdateTime(c.maxPoint);
            EXPECT_GE(step, c.lowest) << c.maxPoint;
            EXPECT_LE(step, c.highest) << c.maxPoint;
        }
    }
}

// The rank is one more than the number of bots strictly above the player. Rank 1 moves up a
// league, ranks 2 to 4 stay and rank 5 moves down, following upperRank 1 and lowerRank 4 in the
// table.
TEST_F(TurboRaceRulesTest, RanksPutThePlayerAboveEqualBotsAndStepTheLeague) {
    SetNow("2025-03-12T10:00:00Z");
    SetStart("2025-03-10T10:00:00Z");  // long over: bots at their finals
    struct Case {
        int point;
        std::vector<int> finals;
        int league, rank, nextLeague;
    } cases[] = {
        {50, {50, 40, 30, 20}, 2, 1, 3},  // a tie with the leader is first place
        {49, {50, 40, 30, 20}, 2, 2, 2}, {10, {50, 40, 30, 20}, 2, 5, 1},
        {20, {50, 40, 30, 20}, 2, 4, 2}, {99, {50}, 4, 1, 4},  // clamped at the top
        {0, {50, 40, 30, 20}, 0, 5, 0},                        // clamped at the bottom
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("point " + std::to_string(c.point) + " league " + std::to_string(c.league));
        // RenewEvent stamped the current time as the start in the previous round, so the old start
        // is written again to make this race finished.
        SetStart("2025-03-10T10:00:00Z");
        SetFinals(c.finals);
        PersistentData::TurboRacePoint().SetValue(c.point);
        PersistentData::TurboRaceIdx().SetValue(c.league);
        // The rank is read before the renewal, since RenewEvent clears the points and replaces the
        // bots that it depends on.
        EXPECT_EQ(Rank(), c.rank);
        config.RenewEvent();
        EXPECT_EQ(PersistentData::TurboRaceIdx().Value(), c.nextLeague);
        EXPECT_EQ(PersistentData::TurboRacePoint().Value(), 0);
        EXPECT_FALSE(PersistentData::TurboRaceCollectedRank().Value());
    }
}

TEST_F(TurboRaceRulesTest, TheFirstRaceEverRunsInLeagueOne) {
    SetNow("2025-03-12T10:00:00Z");
    // The stored league defaults to 2 when nothing was saved, so the 1 expected below is the work
    // of the first renewal and not the default.
    ASSERT_EQ(PersistentData::TurboRaceIdx().Value(), 2);
    ASSERT_TRUE(config.TryRenewEvent());
    config.RenewEvent();
    EXPECT_EQ(PersistentData::TurboRaceIdx().Value(), 1);
    EXPECT_EQ(PersistentData::TurboRaceBotsData().Value().size(), 4u);
}

// An unreadable start counts as no start, while one ahead of the clock is pulled back to now and
// saved, which gives the full 1800 seconds again.
TEST_F(TurboRaceRulesTest, BadSavedDataReadsAsDefaultsOrIsRebuilt) {
    SetNow("2025-03-12T10:00:00Z");
    SetStart("not a date");
    EXPECT_FLOAT_EQ(config.TimeLeft(), -1);
    EXPECT_TRUE(config.TryRenewEvent());

    SetStart("2025-03-14T10:00:00Z");  // ahead of the clock
    EXPECT_FLOAT_EQ(config.TimeLeft(), 1800);
    EXPECT_EQ(PersistentData::TurboRaceStartTime().Value().value_or(""), "2025-03-12T10:00:00Z");

    PersistentData::TurboRaceIdx().SetValue(99);
    // The table has five leagues, so 99 is held to the last index, 4. A negative index becomes 0,
    // and the corrected value is also written back.
    EXPECT_EQ(config.LeagueIndex(), 4);
    PersistentData::TurboRaceIdx().SetValue(-3);
    EXPECT_EQ(config.LeagueIndex(), 0);
    EXPECT_EQ(PersistentData::TurboRaceIdx().Value(), 0);

    // The broken JSON goes straight to the stored key, past SetValue, which could only write
    // well-formed data.
    engine::PlayerPrefs::SetString("TurboRaceBotsData", "[{\"name\": 5}, ");
    Rank();  // rebuilt from the league
    EXPECT_EQ(PersistentData::TurboRaceBotsData().Value().size(), 4u);

    RemoteConfigControl::turboRace.eventTime = 0;
    // Lengths under 60 seconds fall back to 1800, and 60 itself is the smallest accepted.
    EXPECT_EQ(TurboRaceConfig::EventTime(), 1800);
    RemoteConfigControl::turboRace.eventTime = 59;
    EXPECT_EQ(TurboRaceConfig::EventTime(), 1800);
    RemoteConfigControl::turboRace.eventTime = 60;
    EXPECT_EQ(TurboRaceConfig::EventTime(), 60);
}

TEST_F(TurboRaceRulesTest, TablesThatCannotRunAreRefused) {
    // Each text breaks one rule: a day given twice, day 7 outside the week, no rewards, no races,
    // a target of 0, a spread of 100, and an array at the top level. An empty bot list is allowed,
    // as the fixture's own table has one.
    const char* bad[] = {
        R"({"activeDays": [1, 1], "rankRewards": [{"type": 0, "value": 1}], "races": [{"bots": [5]}]})",
        R"({"activeDays": [7], "rankRewards": [{"type": 0, "value": 1}], "races": [{"bots": [5]}]})",
        R"({"activeDays": [1], "rankRewards": [], "races": [{"bots": [5]}]})",
        R"({"activeDays": [1], "rankRewards": [{"type": 0, "value": 1}], "races": []})",
        R"({"activeDays": [1], "rankRewards": [{"type": 0, "value": 1}], "races": [{"bots": [0]}]})",
        R"({"activeDays": [1], "rankRewards": [{"type": 0, "value": 1}], "races": [{"bots": [5], "modify": 100}]})",
        R"([1, 2])",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(TurboRaceTable::FromJsonText(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // The table the game ships must pass the same checks, so an edit to the asset that breaks a
    // rule fails here.
    auto shipped = engine::Resources::LoadText(TurboRaceConfig::ASSET_KEY);
    ASSERT_TRUE(shipped);
    std::string error;
    EXPECT_TRUE(TurboRaceTable::FromJsonText(*shipped, &error)) << error;

    TurboRaceConfig off;
    // Without a table the race is simply off: both questions answer no instead of reading missing
    // data.
    off.SetTable(std::nullopt);
    EXPECT_FALSE(off.IsOpenable());
    EXPECT_FALSE(off.TryRenewEvent());
}

// The end notice falls at midnight after the last day of an unbroken run of active days. From
// Monday 10:00 the run lasts through Wednesday, so it is Thursday 00:00.
TEST_F(TurboRaceRulesTest, NotificationsNameTheStretchEndAndAWinningLead) {
    struct Case {
        const char* now;
        const char* end;  // "" for none
    } ends[] = {{"2025-03-10T10:00:00Z", "2025-03-13T00:00:00Z"}, {"2025-03-12T23:00:00Z", "2025-03-13T00:00:00Z"}};
    for (const auto& c : ends) {
        SetNow(c.now);
        SetStart(c.now);
        ASSERT_TRUE(config.CheckNotiEnd()) << c.now;
        EXPECT_EQ(etc::DateTimeText::Format(*config.CheckNotiEnd()), c.end);
    }
    SetNow("2025-03-13T10:00:00Z");  // off the days
    EXPECT_EQ(*config.EndEventTime(), gametest::At("2025-03-12T10:00:00Z"));
    // Seven set bits make all weekdays active, so a search for the day after the stretch has
    // nothing to find and the result is empty.
    config.activeDays = 0x7f;
    EXPECT_FALSE(config.EndEventTime()) << "every day active: no stretch end";

    SetStart("2025-03-13T09:50:00Z");
    // The lead is measured against the best target, 40, and must be strict: 40 points give no
    // notice and 41 do, although a tie ranks first in the standings.
    SetFinals({30, 40});
    PersistentData::TurboRacePoint().SetValue(40);
    EXPECT_FALSE(config.CheckNotiReward()) << "level with the best target";
    PersistentData::TurboRacePoint().SetValue(41);
    ASSERT_TRUE(config.CheckNotiReward());
    // The notice is due 30 seconds after the current time of 10:00:00, not at the race's end at
    // 10:20.
    EXPECT_EQ(*config.CheckNotiReward(), gametest::At("2025-03-13T10:00:30Z"));
    AdvanceSeconds(1800);
    EXPECT_FALSE(config.CheckNotiReward()) << "over";
}

}  // namespace
