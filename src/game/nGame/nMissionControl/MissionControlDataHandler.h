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
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nMissionControl/MissionConfig.h"
#include "game/nGame/nMissionControl/MissionControlRemoteConfig.h"
#include "game/nGame/nMissionControl/MissionPeriodHandler.h"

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

class MissionControlDataHandler
    : public MissionPeriodHandler<MissionControlDataHandler, MissionControlTable, MissionControlCollected> {
public:
    using Base = MissionPeriodHandler<MissionControlDataHandler, MissionControlTable, MissionControlCollected>;
    using ResetEvent = nGame::nGameEvent::EventMissionControlReset;
    static constexpr const char* ASSET_KEY = "data/MissionControl.json";
    static const MissionFeature FEATURE;

    static const MissionControlRemoteConfig& RemoteConfig();
    // Grand rewards follow the card collection while it runs, as the chests do.
    const std::vector<RewardDefinition>& GrandReward() const;
    bool IsCollectedGrandChest() const { return collected.isGrandChestCollected; }

    const MissionConfig* GetMissionConfig(MissionType type) const;

    bool IsMissionAvailable(MissionType type) const;
    std::vector<int> GetAvailableMissionInStage(int stageIdx) const;
    bool IsMissionTracking(int stageIdx, int missionIdx) const;

    // Refuses (false) a claimed, unreached or untracked mission.
    bool CollectMission(int stageIdx, int missionIdx);
    int CountCompletableMission() const;

    const MissionControlChest* GetChestConfig(int pointId) const;
    int GetChestProgress(int pointId) const;
    // Pays a full chest once: grant, record and save in one batch. True when it paid now.
    bool TryCollectChest(int pointId);
    const MissionControlChest* GetCurrentChest() const;

    bool IsGrandChestCollectable() const;
    // Marks the grand chest claimed (the reward popup grants it, in the same batch).
    void CollectGrandPrize();

    std::optional<etc::DateTime> CheckNotiReward() const;

private:
    friend Base;
    bool IsReached(const MissionControlMission& m) const { return GetMissionProgress(m.type) >= m.require; }
    void CheckNoti(MissionType type, int amount);
    // Screw collection missions count the milestones the player already has.
    void StartPeriod();
};

}  // namespace KRV::MissionControl
