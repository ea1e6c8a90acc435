#pragma once
// The turbo race's schedule, bots, rewards and saved state: a data handler driven by
// UserDataManager. On its weekdays the player accepts a race from the intro; for
// `eventTime` seconds each won level adds its bar count, while bots jump 5 to 20 points
// at moments drawn from the race's rule stream. At most one race starts per UTC date.
// The tables come from data/TurboRace.json, checked at load: a bad table turns the race
// off with one logged line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "game/etc/DateTime.h"
#include "game/etc/EventDays.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nTurboRace/TurboRaceBotData.h"
#include "game/nGame/nTurboRace/TurboRaceRemoteConfig.h"

namespace KRV::TurboRace {

using nGame::nConfig::RewardDefinition;

// A league: one final score target per bot, spread by `modify` percent either way.
struct TurboRaceLevel {
    std::vector<int> bots;
    float modify = 5.0f;
};

// The authored tables.
struct TurboRaceTable {
    etc::WeekdaySet activeDays = 0;
    int upperRank = 1;
    int lowerRank = 4;
    std::vector<RewardDefinition> rankRewards;
    std::vector<RewardDefinition> rankRewardsCollection;
    std::vector<TurboRaceLevel> races;

    // The checked table of a JSON text; nullopt with the reason in `error`.
    static std::optional<TurboRaceTable> FromJsonText(std::string_view text, std::string* error);
};

class TurboRaceConfig : public nGame::nData::DataHandler, public TurboRaceTable {
public:
    static constexpr const char* ASSET_KEY = "data/TurboRace.json";
    // The name of its rule stream (etc::RuleRandom).
    static constexpr const char* RULE_STREAM = "turbo_race";
    // The built-in race length, kept when the remote one is too short to divide by.
    static constexpr int DEFAULT_EVENT_TIME = 1800;
    static constexpr int MIN_EVENT_TIME = 60;
    // How long an unsettled race blocks new ones, from 00:00 of its start date.
    static constexpr int GRACE_DAYS = 2;

    void OnLoad() override;
    // Puts a table in force (nullopt turns the race off).
    void SetTable(std::optional<TurboRaceTable> table);
    bool IsEnabled() const { return enabled; }

    const std::vector<RewardDefinition>& RankRewards() const;
    static const TurboRaceRemoteConfig& RemoteConfig();
    // The race length in seconds (the remote one unless below a minute).
    static int EventTime();
    static int LevelUnlock() { return RemoteConfig().levelUnlock; }
    // The shown level has reached `levelUnlock`.
    static bool IsLevelReached();

    // The race is shown to the player now.
    bool IsOpenable() const;
    // The saved start; unreadable gives the earliest instant, one later than now is rewritten to now.
    etc::DateTime StartTime() const;
    // Seconds from now to the start + eventTime, or -1 when that has passed.
    float TimeLeft() const;
    // The end of the current run of active weekdays (now - 1 day off them); none when every day is active.
    std::optional<etc::DateTime> EndEventTime() const;
    // A new race may be offered now; changes nothing.
    bool TryRenewEvent() const;
    // Starts a race now, stepping the league by the last race's final rank. Joins an open write batch.
    void RenewEvent();
    // The bots at their current scores, in saved order, and the player's rank among them.
    std::vector<TurboRaceBotData> GetBotsData(int& rank);
    // A fresh league of bots, drawn from the race's rule stream.
    std::vector<TurboRaceBotData> GetNewRace(int raceId, std::string_view country);
    // Seconds to a bot's next jump: max(1, round(k / maxPoint x eventTime)) for k in 5..20.
    int GetRandomUpdateTime(int maxPoint);
    // The saved league, repaired to 0 (and saved) when it lies outside the table.
    int LeagueIndex() const;

    std::optional<etc::DateTime> CheckNotiEnd() const;
    std::optional<etc::DateTime> CheckNotiReward() const;

    engine::RandomStream& Random() const;

private:
    bool enabled = false;
};

}  // namespace KRV::TurboRace
