// The tournament's schedule, bots, ranks and tables, on a stepped calendar.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/Resources.h"
#include "game/etc/RuleRandom.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nTournament/TournamentConfig.h"

namespace {

using gametest::At;
using KRV::Tournament::TournamentBotData;
using KRV::Tournament::TournamentConfig;
using KRV::Tournament::TournamentTable;
using nGame::nData::PersistentData;
using nGame::nData::Text;

// Three leagues, segments 10/20/30, streaks 1..3.
constexpr const char* TABLE = R"({
  "startDay": 1, "endDay": 4, "upperRank": 5, "lowerRank": 25,
  "streak": [{"streak": 1, "multiply": 2}, {"streak": 2, "multiply": 3}, {"streak": 3, "multiply": 5}],
  "progressRewards": [{"point": 10, "reward": {"type": 0, "value": 5}},
                      {"point": 20, "reward": {"type": 1, "value": 1}},
                      {"point": 30, "reward": {"type": 0, "value": 9}}],
  "rankings": [{"fromRank": 1, "toRank": 3, "typeChest": "RED", "reward": [{"type": 0, "value": 100}]},
               {"fromRank": 3, "toRank": 10, "typeChest": "WOOD", "reward": [{"type": 0, "value": 10}]}],
  "tournaments": [{"bots": [100, 100, 100], "modify": 5}, {"bots": [200, 50]}, {"bots": []}]
})";

// Each test runs on its own config loaded with the small table above, while points, bots, league
// and end time live in the static PersistentData. Tests therefore set the saved state and the
// clock first, then call the config and read both its result and what it saved.
class TournamentRulesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        auto table = TournamentTable::FromJsonText(TABLE, &error);
        ASSERT_TRUE(table) << error;
        config.SetTable(std::move(table));
        // The config's draws now come from this fixture's seeded stream, so a test can reseed it
        // and get the same bots again.
        etc::RuleRandom::Inject(TournamentConfig::RULE_STREAM, &random);
        resets = 0;
        nGame::nGameEvent::EventDispatcher::AddListener(&OnReset);
        PersistentData::PlayingLevel().SetValue(nGame::nRemoteConfig::RemoteConfigControl::tournament_active);
    }
    void TearDown() override {
        // The injected pointer refers to a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        etc::RuleRandom::Inject(TournamentConfig::RULE_STREAM, nullptr);
        GameFixture::TearDown();
    }
    std::string End() { return PersistentData::TournamentEndTime().Value().value_or(""); }
    // Saves the given scores as the bots' final targets. The number in each name is the bot's
    // saved position, which lets a test notice any reordering.
    void SetBots(std::vector<int> scores) {
        std::vector<TournamentBotData> bots;
        for (size_t i = 0; i < scores.size(); ++i)
            bots.push_back({"Bot " + std::to_string(i), scores[i]});
        PersistentData::TournamentBotsData().SetValue(bots);
    }

    TournamentConfig config;
    engine::RandomStream random{42};
    // Static because the listener is a plain function with no fixture to reach; SetUp zeroes it so
    // that counts don't carry over between tests.
    static inline int resets = 0;
    static void OnReset(const nGame::nGameEvent::EventTournamentReset&) { ++resets; }
};

// Days count from Sunday as 0, both ends of the window are included, and the saved end is the
// midnight after endDay. With 5 to 1, Sunday the 9th lies inside Friday to Monday, so the end is
// Tuesday the 11th at 00:00.
TEST_F(TournamentRulesTest, RenewalFindsTheEndOfTheWindowOrWaits) {
    struct Case {
        int startDay, endDay;
        const char* now;
        const char* end;  // "" for no renewal
    } cases[] = {
        {1, 4, "2025-03-03T00:00:00Z", "2025-03-07T00:00:00Z"},  // Monday
        {1, 4, "2025-03-06T23:59:59Z", "2025-03-07T00:00:00Z"},  // Thursday, last second
        {1, 4, "2025-03-07T00:00:00Z", ""},                      // Friday
        {1, 4, "2025-03-09T23:59:00Z", ""},                      // Sunday
        {3, 3, "2025-03-05T10:00:00Z", "2025-03-06T00:00:00Z"},  // one-day window, on its day
        {3, 3, "2025-03-06T10:00:00Z", ""},
        {1, 0, "2025-03-09T12:00:00Z", "2025-03-10T00:00:00Z"},  // a full week, on its Sunday
        {1, 0, "2025-03-03T12:00:00Z", "2025-03-10T00:00:00Z"},
        {5, 1, "2025-03-09T12:00:00Z", "2025-03-11T00:00:00Z"},  // over the weekend
    };
    // The same expectations must hold at local offsets from twelve hours behind to fourteen ahead,
    // because the window is reckoned in UTC and not in the device's local time.
    for (int offset : {0, -12 * 3600, 14 * 3600}) {
        calendar.SetLocalOffset(offset);
        for (const auto& c : cases) {
            // Clearing the end and marking the reward collected removes what the previous case
            // left behind; otherwise its running week or unclaimed reward could refuse this
            // renewal.
            PersistentData::TournamentEndTime().SetValue(Text{});
            PersistentData::TournamentCollectedRank().SetValue(true);
            config.startDay = c.startDay;
            config.endDay = c.endDay;
            SetNow(c.now);
            const int before = resets;
            const bool renewed = config.TryRenewEvent();
            const std::string where = std::string(c.now) + " offset " + std::to_string(offset);
            // An empty expected end has the terminator as its first character, so this comparison
            // reads as "a renewal is expected".
            EXPECT_EQ(renewed, *c.end != 0) << where;
            EXPECT_EQ(resets - before, renewed ? 1 : 0) << where;
            if (renewed) {
                EXPECT_EQ(End(), c.end) << where;
                // A renewal takes the collected mark away again, which makes the following renewal
                // wait for this tournament's own claim.
                EXPECT_FALSE(PersistentData::TournamentCollectedRank().Value());
            }
        }
    }
    EXPECT_EQ(TournamentTable{}.endDay - TournamentTable{}.startDay, 3);
}

TEST_F(TournamentRulesTest, RenewalWaitsForTheClaimAndTheEnd) {
    SetNow("2025-03-03T06:00:00Z");
    PersistentData::TournamentCollectedRank().SetValue(false);
    EXPECT_FALSE(config.TryRenewEvent()) << "the last rank reward is not collected";
    PersistentData::TournamentCollectedRank().SetValue(true);
    ASSERT_TRUE(config.TryRenewEvent());
    PersistentData::TournamentPoint().SetValue(7);
    // The renewal above cleared this mark. Setting it again leaves the unfinished week as the only
    // reason for the next refusal, and the 7 points show that a refusal resets nothing.
    PersistentData::TournamentCollectedRank().SetValue(true);
    EXPECT_FALSE(config.TryRenewEvent()) << "still running";
    EXPECT_EQ(PersistentData::TournamentPoint().Value(), 7);
    // Monday 06:00 to Friday 00:00 is 345600 - 21600 = 324000 seconds.
    EXPECT_FLOAT_EQ(config.TimeLeft(), 4 * 86400 - 6 * 3600);
}

// A bot's current score is its saved target times the elapsed share of the window, counted from
// Monday 00:00 even though the renewal came on Wednesday. Thursday noon is 3.5 of 4 days, or
// 0.875, so a target of 96 shows 84; after the end the share stays at 1.
TEST_F(TournamentRulesTest, BotsGrowFromTheWindowStartWhateverTheRenewalDay) {
    SetNow("2025-03-05T00:00:00Z");  // Wednesday: half of the four days gone
    ASSERT_TRUE(config.TryRenewEvent());
    const auto targets = PersistentData::TournamentBotsData().Value();
    // Without bots the comparisons below would pass without checking anything.
    ASSERT_FALSE(targets.empty());
    struct Case {
        const char* now;
        float share;
    } cases[] = {{"2025-03-03T00:00:00Z", 0.0f},
                 {"2025-03-05T00:00:00Z", 0.5f},
                 {"2025-03-06T12:00:00Z", 0.875f},
                 {"2025-03-07T00:00:00Z", 1.0f},
                 {"2025-03-09T00:00:00Z", 1.0f}};
    for (const auto& c : cases) {
        SetNow(c.now);
        int rank = 0;
        auto bots = config.GetBotsData(rank);
        ASSERT_EQ(bots.size(), targets.size());
        for (size_t i = 0; i < bots.size(); ++i) {
            EXPECT_EQ(bots[i].name, targets[i].name);
            // In the returned list maxPoint holds the score at this moment, while in the saved
            // list it holds the final target.
            EXPECT_EQ(bots[i].maxPoint, etc::Utility::RoundToInt(c.share * static_cast<float>(targets[i].maxPoint)))
                << c.now;
        }
        // At share 0 every bot has 0 points and the player's 0 ties with them, which ranks first.
        // Later all the bots are ahead.
        EXPECT_EQ(rank, c.share == 0.0f ? 1 : static_cast<int>(targets.size()) + 1)
            << c.now << ": the player has no points";
    }
}

TEST_F(TournamentRulesTest, BotTargetsSpreadWithinModifyAndOneSeedGivesTheSameBots) {
    // The starting values lie outside the possible range, so the first bot drawn replaces both.
    int low = 1000, high = 0;
    for (uint32_t seed = 0; seed < 300; ++seed) {
        random.Seed(seed);
        for (const auto& bot : config.GetNewTournament(0, "jp")) {
            low = std::min(low, bot.maxPoint);
            high = std::max(high, bot.maxPoint);
            EXPECT_FALSE(bot.name.empty());
        }
    }
    EXPECT_GE(low, 95);
    EXPECT_LE(high, 105);
    // With a base of 100 and modify 5, the 900 draws must come within a point of each limit,
    // without having to hit 95 or 105 exactly.
    EXPECT_LT(low, 97) << "the spread is used";
    EXPECT_GT(high, 103);

    random.Seed(9);
    auto a = config.GetNewTournament(1, "");
    // Reseeding restarts the stream; without it the second call would go on from where the first
    // one stopped.
    random.Seed(9);
    EXPECT_EQ(config.GetNewTournament(1, ""), a) << "an unknown country still draws from the same stream";
    EXPECT_EQ(config.GetNewTournament(-4, "us").size(), 3u) << "clamped to league 0";
    EXPECT_EQ(config.GetNewTournament(99, "us").size(), 0u) << "clamped to the last league, which has no bots";
}

// The rank is one plus the number of bots strictly above the player. With 30 points only the 50 is
// higher, giving rank 2; with 29 both 30s pass the player too, giving rank 4.
TEST_F(TournamentRulesTest, TiesRankThePlayerFirstAndTheCacheKeepsSavedOrder) {
    SetBots({30, 50, 30, 10});
    struct Case {
        int point, rank;
    } cases[] = {{0, 5}, {10, 4}, {29, 4}, {30, 2}, {31, 2}, {50, 1}, {60, 1}};
    for (const auto& c : cases) {
        PersistentData::TournamentPoint().SetValue(c.point);
        int rank = 0;
        auto bots = config.GetBotsData(rank);
        EXPECT_EQ(rank, c.rank) << c.point;
        EXPECT_EQ(bots[0].name, "Bot 0") << "saved order";
    }
}

// Ranks up to upperRank 5 climb a league, ranks after lowerRank 25 drop one, and the result stays
// within 0 to 2. A saved league outside the table counts as league 0, even 99: rank 26 then ends
// at 0, where starting from the last league would have given 1.
TEST_F(TournamentRulesTest, FinalRankStepsTheLeagueWithinTheTable) {
    struct Case {
        int league, rank, expected;
    } cases[] = {{1, 5, 2}, {1, 6, 1}, {1, 25, 1}, {1, 26, 0}, {2, 1, 2}, {0, 30, 0}, {-3, 1, 1}, {99, 26, 0}};
    for (const auto& c : cases) {
        std::vector<int> scores(30);
        for (int i = 0; i < 30; ++i)
            scores[i] = 1000 - 10 * i;  // bot i is rank i+1 without the player
        SetBots(scores);
        // Gives the player the same score as the bot at that rank, and the tie goes to the player.
        // For rank 5 that is 960, with only the four bots from 1000 to 970 above.
        PersistentData::TournamentPoint().SetValue(c.rank <= 30 ? 1000 - 10 * (c.rank - 1) : 0);
        PersistentData::TournamentIdx().SetValue(c.league);
        PersistentData::TournamentEndTime().SetValue(Text{"2025-03-07T00:00:00Z"});
        PersistentData::TournamentCollectedRank().SetValue(true);
        SetNow("2025-03-10T08:00:00Z");
        ASSERT_TRUE(config.TryRenewEvent());
        EXPECT_EQ(PersistentData::TournamentIdx().Value(), c.expected) << "league " << c.league << " rank " << c.rank;
    }
}

TEST_F(TournamentRulesTest, BadSavedStateReadsAsDefaultsAndIsRebuilt) {
    SetNow("2025-03-04T08:00:00Z");
    // On Tuesday the 4th, an end on the 12th is farther off than a four-day window allows, so it
    // counts as passed just like unreadable text. Otherwise the year 9999, still saved when the
    // renewal below runs, would hold it back.
    for (const char* end : {"garbage", "2025-03-12T00:00:00Z", "9999-01-01T00:00:00Z"}) {
        PersistentData::TournamentEndTime().SetValue(Text{end});
        EXPECT_EQ(config.TimeLeft(), -1.0f) << end << " counts as passed";
    }
    PersistentData::TournamentIdx().SetValue(-3);
    // Written straight to the prefs, since the typed setter takes only a whole list of bots.
    engine::PlayerPrefs::SetString("TournamentBotsData", "[{\"name\":");  // cut short by a kill
    PersistentData::TournamentCollectedRank().SetValue(true);
    ASSERT_TRUE(config.TryRenewEvent());
    // League 0 has three bots, so the player can't rank below 4, which is within upperRank 5 and
    // steps up to league 1 with its two bots.
    EXPECT_EQ(PersistentData::TournamentIdx().Value(), 1) << "league 0, then a step up from a throwaway league";
    EXPECT_EQ(PersistentData::TournamentBotsData().Value().size(), 2u);
    EXPECT_EQ(End(), "2025-03-07T00:00:00Z");

    engine::PlayerPrefs::SetString("TournamentBotsData", "{not json");
    int rank = 0;
    EXPECT_EQ(config.GetBotsData(rank).size(), 2u) << "rebuilt from the current league";
    EXPECT_EQ(PersistentData::TournamentBotsData().Value().size(), 2u) << "and saved";
}

TEST_F(TournamentRulesTest, StreakRankAndMilestoneLookups) {
    struct StreakCase {
        int streak, idx, multiply;
    } streaks[] = {{0, 0, 2}, {1, 0, 2}, {2, 1, 3}, {3, 2, 5}, {9, 2, 5}};
    // Streaks below the first row use the first row, and streaks beyond the last keep the last
    // multiplier.
    for (const auto& c : streaks) {
        int idx = -1;
        EXPECT_EQ(config.GetStreakMultiply(c.streak, idx).multiply, c.multiply) << c.streak;
        EXPECT_EQ(idx, c.idx) << c.streak;
    }
    ASSERT_NE(config.GetRankReward(3), nullptr);
    EXPECT_EQ(config.GetRankReward(3)->typeChest, nGame::nConfig::TypeChest::WOOD) << "the last band that holds it";
    EXPECT_EQ(config.GetRankReward(1)->typeChest, nGame::nConfig::TypeChest::RED);
    EXPECT_EQ(config.GetRankReward(11), nullptr);
    EXPECT_EQ(config.GetRankReward(0), nullptr);

    // Segment points are lengths, not totals, so the milestones fall at 10, 30 and 60. A total of
    // 35 is 5 into the third segment. Once all are filled no segment is returned, and the
    // completed count still runs from the start of the last one: 65 - 30 = 35.
    struct ProgressCase {
        int point, idx, completed;
        bool segment;
    } progress[] = {{0, 0, 0, true}, {10, 1, 0, true}, {35, 2, 5, true}, {60, 3, 30, false}, {65, 3, 35, false}};
    for (const auto& c : progress) {
        int idx = -1, completed = -1;
        auto* segment = config.GetProgressReward(c.point, idx, completed);
        EXPECT_EQ(segment != nullptr, c.segment) << c.point;
        EXPECT_EQ(idx, c.idx) << c.point;
        EXPECT_EQ(completed, c.completed) << c.point;
    }
    // The total needed to fill the first two segments, 10 + 20.
    EXPECT_EQ(config.MilestonePoints(2), 30);
}

TEST_F(TournamentRulesTest, TableCheckRejectsWhatTheRulesCannotRunOn) {
    const std::string good = TABLE;
    // Changes one spot in the valid table, so a rejection can only come from that change. A
    // pattern that no longer occurs in the table fails the test.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    const std::pair<std::string, std::string> bad[] = {
        {"\"endDay\": 4", "\"endDay\": 7"},
        {"\"startDay\": 1", "\"startDay\": -1"},
        {"\"point\": 20", "\"point\": 0"},
        {"\"modify\": 5", "\"modify\": 100"},
        {"\"modify\": 5", "\"modify\": -1"},
        {"{\"streak\": 2, \"multiply\": 3}, ", ""},  // streaks 1, 3
        {"\"streak\": 1, \"multiply\": 2", "\"streak\": 0, \"multiply\": 2"},
        {"[{\"bots\": [100, 100, 100], \"modify\": 5}, {\"bots\": [200, 50]}, {\"bots\": []}]", "[]"},
        {"\"bots\": [200, 50]", "\"bots\": \"many\""},
        {"\"typeChest\": \"RED\"", "\"typeChest\": \"GOLD\""},
        {"{\"type\": 1, \"value\": 1}", "\"a drill\""},
        {"\"startDay\": 1,", "\"startDay\": 1, \"oops\""},
    };
    for (const auto& [from, to] : bad) {
        std::string error;
        EXPECT_FALSE(TournamentTable::FromJsonText(with(from, to), &error)) << to;
        EXPECT_FALSE(error.empty()) << to;
    }
    // The table shipped with the game has to pass the same check, so an edit to it that breaks a
    // rule shows up here.
    auto shipped = engine::Resources::LoadText(TournamentConfig::ASSET_KEY);
    ASSERT_TRUE(shipped);
    std::string error;
    EXPECT_TRUE(TournamentTable::FromJsonText(*shipped, &error)) << error;

    // SetUp already put the level at tournament_active and the reward is marked collected below,
    // so the missing table alone keeps the event locked and unrenewed.
    TournamentConfig off;
    off.SetTable(std::nullopt);
    EXPECT_FALSE(off.IsUnlock());
    PersistentData::TournamentCollectedRank().SetValue(true);
    EXPECT_FALSE(off.TryRenewEvent());
}

}  // namespace
