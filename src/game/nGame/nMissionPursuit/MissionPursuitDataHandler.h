#pragma once
// Mission pursuit's rules, schedule and saved state: a data handler driven by UserDataManager. Its period runs
// as mission control's; its stages unlock one after another as their tracked missions are reached, a claim pays
// the stage's points for that row, and the points fill one bar along which chests open at thresholds. It counts
// the types 5 to 11, two of them (first-time wins, the win streak) fed only by its manager. The tables come from
// data/MissionPursuit.json, checked at load: a bad table turns mission pursuit off with one logged line.
// Every change is written at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/etc/DateTime.h"
#include "game/etc/EventDays.h"
#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nMissionControl/MissionConfig.h"
#include "game/nGame/nMissionControl/MissionPeriodHandler.h"
#include "game/nGame/nMissionPursuit/MissionPursuitRemoteConfig.h"

namespace KRV::MissionPursuit {

using nGame::nConfig::RewardDefinition;

struct MissionPursuitMission {
    MissionType type = MissionType::None;
    int require = 1;
};

struct MissionPursuitStage {
    std::vector<MissionPursuitMission> missions;
    std::vector<int> points;  // entry k: what the k-th tracked mission pays
};

struct MissionPursuitChest {
    int pointRequire = 0;
    std::vector<RewardDefinition> rewards;
    nGame::nConfig::TypeChest typeChest = nGame::nConfig::TypeChest::WOOD;
};

using MissionPursuitData = MissionCounter;
using MissionPursuitMissionCollected = MissionCollected;

struct MissionPursuitCollected {
    int pointGained = 0;
    int maxWinstreak = 0;
    std::vector<int> chestCollected;
    std::vector<MissionPursuitMissionCollected> missionsCollected;
};
void to_json(etc::RecordJson& j, const MissionPursuitCollected& r);
void from_json(const etc::RecordJson& j, MissionPursuitCollected& r);

struct MissionPursuitTable {
    etc::WeekdaySet activeDays = 0;
    std::vector<MissionPursuitStage> stages;
    std::vector<MissionPursuitChest> chests, chestsCollection;

    static std::optional<MissionPursuitTable> FromJsonText(std::string_view text, std::string* error);
};

class MissionPursuitDataHandler
    : public MissionPeriodHandler<MissionPursuitDataHandler, MissionPursuitTable, MissionPursuitCollected> {
public:
    using Base = MissionPeriodHandler<MissionPursuitDataHandler, MissionPursuitTable, MissionPursuitCollected>;
    using ResetEvent = nGame::nGameEvent::EventMissionPursuitReset;
    static constexpr const char* ASSET_KEY = "data/MissionPursuit.json";
    static const MissionFeature FEATURE;

    static const MissionPursuitRemoteConfig& RemoteConfig();
    // Mission control's table.
    const MissionConfig* GetMissionConfig(MissionType type) const;

    static bool IsMissionAvailable(MissionType type);
    std::vector<int> GetAvailableMissionInStage(int stageIdx) const;
    bool IsMissionTracking(int stageIdx, int missionIdx) const;
    // The points a tracked mission's row pays (0 for an untracked one).
    int GetMissionPoint(int stageIdx, int missionIdx) const;

    void SetMissionProgress(const nGame::nGameEvent::EventMissionProgress& e);
    // What a row shows: the counter, or for the win streak the best streak once that has reached the goal.
    int GetRowProgress(const MissionPursuitMission& m) const;
    // A win (one first-time win unless it is the level last lost, then one more in the streak) and a loss.
    void WinGame(int levelId);
    void LoseGame();
    void LoseMissionWinstreak();

    int GetUnlockedStage() const;
    bool IsCompleteStage(int stageIdx) const;
    // Refuses (false) a claimed, unreached, untracked or locked mission.
    bool CollectMission(int stageIdx, int missionIdx, int point);
    int CountCompletableMission() const;

    int PlayerPoint() const;
    int MaxPoint() const;
    int MaxWinstreak() const { return collected.maxWinstreak; }
    const MissionPursuitChest* GetChestConfig(int chestId) const;
    bool IsChestClaimable(int chestId) const;
    std::vector<int> GetColletableChest() const;
    // Marks a claimable chest opened; the reward popup grants it.
    bool CollectChest(int chestId);

    std::optional<etc::DateTime> CheckNotiReward() const;

private:
    friend Base;
    bool IsReachedForUnlock(const MissionPursuitMission& m) const;
    void CheckNoti(MissionType type, int amount);
    // Points and the best streak never read back below zero.
    void KeepValidRecord();
};

}  // namespace KRV::MissionPursuit
