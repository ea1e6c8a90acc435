#pragma once
// The boat race's rules, schedule and saved state: a data handler driven by UserDataManager.
// A run of consecutive active weekdays is one period, ending at 00:00 UTC of the first day
// that is not active. In a period the player climbs a ladder of races: each won level is a
// point, the bots score on their own clocks (one fast bot, the others slow), and whoever
// reaches the race's `level` first ends it. The tables come from data/BoatRace.json,
// checked at load: a bad table turns the race off with one logged line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "game/etc/DateTime.h"
#include "game/etc/EventDays.h"
#include "game/nGame/nBoatRace/BoatRaceBot.h"
#include "game/nGame/nBoatRace/BoatRaceRemoteConfig.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nData/DataHandler.h"

namespace KRV {

using nGame::nConfig::RewardDefinition;

// One race of the ladder.
struct BoatRaceRaceConfig {
    int level = 1;  // points that finish the race
    int botCount = 0;
    int botMinTime = 60;   // seconds: the fast bot scores every botMinTime..botMaxTime,
    int botMaxTime = 120;  // the others every botMaxTime..fakeBotTime
    nGame::nConfig::TypeChest chest = nGame::nConfig::TypeChest::WOOD;
    std::vector<RewardDefinition> rewards;
    std::vector<RewardDefinition> rewardsCollection;
    const std::vector<RewardDefinition>& Rewards() const;
};

// The authored tables.
struct BoatRaceTable {
    etc::WeekdaySet activeDays = 0;
    std::vector<BoatRaceRaceConfig> boatRaceConfigs;
    int fakeBotTime = 600;

    // The checked table of a JSON text; nullopt with the reason in `error`.
    static std::optional<BoatRaceTable> FromJsonText(std::string_view text, std::string* error);
};

// The run-time state, saved whole at every change.
struct BoatRaceData {
    int raceId = 0;
    int64_t endTime = 0;  // end of the period, whole seconds since 1970-01-01 UTC
    int playerPoint = 0;
    std::optional<std::vector<BoatRaceBot>> bots;
    bool isViewEndEvent = true;    // the last race's result has been acknowledged
    bool isCompletedStage = true;  // no race runs (won, lost, or none started)
    int trueBotIdx = 0;            // the one fast bot

    etc::DateTime endDate() const;
    // The saved values; an unreadable end, or one more than a week ahead, reads as long past.
    static BoatRaceData Load();
    static void Save(const BoatRaceData& data);
};

class BoatRaceDataHandler : public nGame::nData::DataHandler, public BoatRaceTable {
public:
    static constexpr const char* ASSET_KEY = "data/BoatRace.json";
    static constexpr const char* RULE_STREAM = "boat_race";

    void OnLoad() override;
    void OnUpdate(float deltaTime) override;
    void OnQuit() override;
    void OnPause() override;
    void OnResume() override;
    // Puts a table in force (nullopt turns the race off); the saved state is read again.
    void SetTable(std::optional<BoatRaceTable> table);
    bool IsEnabled() const { return enabled; }

    static const BoatRaceRemoteConfig& RemoteConfig();
    BoatRaceData& Data();
    // Enabled, PlayingLevel has reached `levelUnlock`, and today is an active day.
    bool IsUnlock() const;
    // Seconds left of the period (0 when locked); may start a new period.
    float TimeLeft();
    float GetCacheTimeLeft();
    const BoatRaceRaceConfig& Race();
    // No race runs and the last result has been seen: the intro may offer one.
    bool IsResetableEvent();

    void StartEvent();
    void CreateBotData();
    void UpdateBotData();
    // One point for the player (every caller passes 1); reaching the level ends the race as won.
    void AddPoint(int point);
    void ResetPoint();
    void AddRaceId();
    void ResetNewEvent(etc::DateTime endDate);
    int GetPlayerRank();
    std::optional<etc::DateTime> CheckNotiEnd();
    std::optional<etc::DateTime> CheckNotiReward();
    void Save();

    // A bot's points for the time since its scoring moment, and its next moment.
    static void AddBotPoint(BoatRaceBot& bot, int minTime, int maxTime, etc::DateTime now,
                            engine::RandomStream& random);
    engine::RandomStream& Random() const;

private:
    bool enabled = false;
    std::optional<BoatRaceData> cacheData;
    float timeCount = 0;
    float cacheTimeLeft = -1;
};

}  // namespace KRV
