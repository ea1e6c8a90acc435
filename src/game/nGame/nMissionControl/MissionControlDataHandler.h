#pragma once
// Mission control's rules, schedule and saved state: a data handler driven by UserDataManager. A period runs
// over the active UTC weekdays; its stages show up to `maximunMissionPerStage` missions whose type is open now,
// each a goal on one per-type counter. A claim marks the chest the mission names; a chest pays once it holds
// `pointRequire` marks, and once every chest has paid the grand chest can be claimed. The tables come from
// data/MissionControl.json, checked at load: a bad table turns mission control off with one logged line.
// Every change is written at once, and a chest's payment goes in one write batch with its grant.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/etc/DateTime.h"
#include "game/etc/EventDays.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nMissionControl/MissionConfig.h"
#include "game/nGame/nMissionControl/MissionControlRemoteConfig.h"
#include "game/nGame/nMissionControl/MissionPeriod.h"

namespace KRV::MissionControl {

using nGame::nConfig::RewardDefinition;

struct MissionControlMission {
    MissionType type = MissionType::None;  // None: a type this game does not know, never shown
    int require = 1;
    int pointId = 0;  // the chest a claim marks
};

struct MissionControlStage {
    std::vector<MissionControlMission> missions;
};

struct MissionControlChest {
    int pointId = 0;
    std::vector<RewardDefinition> rewards;
    std::string pointIcon;  // sprite of this chest's mark
    int pointRequire = 4;
    std::string description;  // tooltip text key
};

using MissionControlData = MissionCounter;
using MissionControlMissionCollected = MissionCollected;

struct MissionControlCollected {
    bool isGrandChestCollected = false;
    std::vector<int> chestCollected;
    std::vector<MissionControlMissionCollected> missionsCollected;
};
void to_json(etc::RecordJson& j, const MissionControlCollected& r);
void from_json(const etc::RecordJson& j, MissionControlCollected& r);

// The authored tables.
struct MissionControlTable {
    int maximunMissionPerStage = 4;
    etc::WeekdaySet activeDays = 0;
    std::vector<MissionConfig> missionConfigs;
    std::vector<MissionControlStage> stages;
    std::vector<MissionControlChest> chests, chestsCollection;
    std::vector<RewardDefinition> grandReward, grandRewardCollection;

    // The checked table of a JSON text; nullopt with the reason in `error`.
    static std::optional<MissionControlTable> FromJsonText(std::string_view text, std::string* error);
};

class MissionControlDataHandler : public nGame::nData::DataHandler, public MissionControlTable {
public:
    static constexpr const char* ASSET_KEY = "data/MissionControl.json";

    void OnLoad() override;
    void OnPause() override;
    void OnQuit() override;
    void OnResume() override;
    // Puts a table in force (nullopt turns mission control off) and reads the saved state again.
    void SetTable(std::optional<MissionControlTable> table);
    bool IsEnabled() const { return enabled; }

    static const MissionControlRemoteConfig& RemoteConfig();
    // Chests and grand rewards follow the card collection while it runs.
    const std::vector<MissionControlChest>& Chests() const;
    const std::vector<RewardDefinition>& GrandReward() const;
    etc::DateTime EndDate() const;
    bool IsUnLock() const;
    float TimeLeft() const;
    bool IsActive() const { return IsUnLock() && TimeLeft() > 0; }
    bool IsCollectedGrandChest() const { return collected.isGrandChestCollected; }

    void TryResetEvent();
    const MissionControlStage* GetStage(int stageIdx) const;
    const MissionControlMission* GetMissionData(int stageIdx, int missionIdx) const;
    const MissionConfig* GetMissionConfig(MissionType type) const;

    bool IsMissionAvailable(MissionType type) const;
    std::vector<int> GetAvailableMissionInStage(int stageIdx) const;
    bool IsMissionTracking(int stageIdx, int missionIdx) const;

    void AddMissionProgress(const nGame::nGameEvent::EventMissionProgress& e);
    int GetMissionProgress(MissionType type) const { return MissionPeriod::Get(missionControlData, type); }

    // Refuses (false) a claimed, unreached or untracked mission.
    bool CollectMission(int stageIdx, int missionIdx);
    bool IsCollectedMission(int stageIdx, int missionIdx) const;
    int CountCompletableMission() const;

    const MissionControlChest* GetChestConfig(int pointId) const;
    int GetChestProgress(int pointId) const;
    // Pays a full chest once: grant, record and save in one batch. True when it paid now.
    bool TryCollectChest(int pointId);
    bool IsChestCollected(int pointId) const;
    const MissionControlChest* GetCurrentChest() const;

    bool IsGrandChestCollectable() const;
    // Marks the grand chest claimed (the reward popup grants it, in the same batch).
    void CollectGrandPrize();

    std::optional<etc::DateTime> CheckNotiEnd() const;
    std::optional<etc::DateTime> CheckNotiReward() const;

    void LoadData();
    void SaveData() const;

    const std::vector<MissionControlData>& MissionData() const { return missionControlData; }
    const MissionControlCollected& Collected() const { return collected; }

private:
    bool IsReached(const MissionControlMission& m) const { return GetMissionProgress(m.type) >= m.require; }
    void CheckNoti(MissionType type, int amount);

    bool enabled = false;
    std::vector<MissionControlData> missionControlData;
    MissionControlCollected collected;
};

}  // namespace KRV::MissionControl
