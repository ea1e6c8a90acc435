#pragma once
// The tournament's rules, schedule, bots and saved state: a data handler driven by
// UserDataManager. The weekly window runs from 00:00 UTC of `startDay` to the end
// of `endDay`; bots' scores grow linearly over it from their saved final targets.
// The tables come from data/Tournament.json, checked at load: a bad table turns
// the tournament off with one logged line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "game/etc/DateTime.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nTournament/TournamentBotData.h"

namespace KRV::Tournament {

using nGame::nConfig::RewardDefinition;

// A league: one final score target per bot, spread by `modify` percent either way.
struct TournamentLevel {
    std::vector<int> bots;
    float modify = 5.0f;
};

struct TournamentStreak {
    int streak = 1;    // a win-streak length
    int multiply = 1;  // points per won level at that streak
};

// One milestone segment; segments are consecutive.
struct TournamentProgress {
    int point = 1;
    RewardDefinition reward;
    RewardDefinition rewardCollection;
    const RewardDefinition& Reward() const;
};

// The reward of the final ranks fromRank..toRank.
struct TournamentRanking {
    int fromRank = 1;
    int toRank = 1;
    nGame::nConfig::TypeChest typeChest = nGame::nConfig::TypeChest::NONE;
    std::string chest;  // picture shown for a reward of more than one item
    std::vector<RewardDefinition> reward;
    std::vector<RewardDefinition> rewardCollection;
    const std::vector<RewardDefinition>& Reward() const;
};

// The authored tables.
struct TournamentTable {
    int startDay = 1;  // Monday
    int endDay = 4;    // Thursday
    int upperRank = 5;
    int lowerRank = 25;
    std::vector<TournamentStreak> streak;
    std::vector<TournamentProgress> progressRewards;
    std::vector<TournamentRanking> rankings;
    std::vector<TournamentLevel> tournaments;

    // The checked table of a JSON text; nullopt with the reason in `error`.
    static std::optional<TournamentTable> FromJsonText(std::string_view text, std::string* error);
};

class TournamentConfig : public nGame::nData::DataHandler, public TournamentTable {
public:
    static constexpr const char* ASSET_KEY = "data/Tournament.json";
    // The name of its rule stream (etc::RuleRandom).
    static constexpr const char* RULE_STREAM = "tournament";
    // Seconds of real time for which a computed ranking is reused.
    static constexpr float UPDATE_TIME = 3600.0f;

    // Loads the tables and registers the notification providers.
    void OnLoad() override;
    // Puts a table in force (nullopt turns the tournament off).
    void SetTable(std::optional<TournamentTable> table);
    bool IsEnabled() const { return enabled; }

    // Enabled, and the shown level has reached `tournament_active`.
    bool IsUnlock() const;
    // Days the window lasts: 1 when start = end, 7 for a full week.
    int WindowDays() const;
    // Seconds from now to the saved end, or -1 when it has passed. An unreadable end, or one
    // further ahead than a week, counts as passed.
    float TimeLeft() const;
    // The saved end, when it reads and is at most a week ahead.
    std::optional<etc::DateTime> EndTime() const;
    // The saved league, repaired to 0 (and saved) when it lies outside the table.
    int LeagueIndex() const;

    // Starts the next tournament when the last one is collected and over and today lies in
    // the window. True when it renewed (EventTournamentReset has then been raised).
    bool TryRenewEvent();
    // The bots at their current scores, in saved order, and the player's rank among them.
    std::vector<TournamentBotData> GetBotsData(int& rank);
    // A fresh league of bots, drawn from the tournament's rule stream.
    std::vector<TournamentBotData> GetNewTournament(int tournamentId, std::string_view country);
    const TournamentStreak& GetStreakMultiply(int playerStreak, int& idx) const;
    const TournamentRanking* GetRankReward(int rank) const;
    // The first segment `point` does not fill, with its position and the points inside it;
    // nullptr past the last one (idx = count, completed = remainder + last segment).
    const TournamentProgress* GetProgressReward(int point, int& idx, int& completedPoint) const;
    // Points of the first `count` segments.
    int MilestonePoints(int count) const;

    std::optional<etc::DateTime> CheckNotiEnd() const;
    std::optional<etc::DateTime> CheckNotiReward() const;

    // The stream the rules draw from.
    engine::RandomStream& Random() const;

private:
    bool enabled = false;
};

}  // namespace KRV::Tournament
