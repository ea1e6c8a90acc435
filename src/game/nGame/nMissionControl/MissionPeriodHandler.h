#pragma once
// The half of a mission feature's data handler that mission control and mission pursuit share: the table in
// force, the period's counters and claims saved under the feature's own three keys, the period's end and its
// renewal, and the handler's steps. `Derived` (the feature's handler) names its `FEATURE`, `ResetEvent` and
// `RemoteConfig()`, says which mission types count now (`IsMissionAvailable`), raises its notice when a goal is
// crossed (`CheckNoti`) and answers its reward time (`CheckNotiReward`); it may hide `KeepValidRecord` (a record
// just read back) and `StartPeriod` (counters and claims just cleared). The steps are defined in
// MissionPeriodHandlerSteps.h, which only the two handlers' files include, each instantiating its own.
#include <optional>
#include <vector>

#include "game/etc/DateTime.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/DataHandler.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nMissionControl/MissionPeriod.h"
#include "game/nNotification/CheckEvents.h"
#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"

namespace KRV {

// What tells the two features apart in the steps they share.
struct MissionFeature {
    using Saved = lib::qvm::PersistentDataObject::PlayerPrefsValue<etc::Text>& (*)();
    const char* name;      // in log lines
    const char* assetKey;  // its table
    nNotification::CheckEvents noti;
    Saved counters;   // [{"missionType":5,"pointGained":3}]
    Saved end;        // the period's end as date-time text
    Saved collected;  // the claims record
};

template <typename Derived, typename Table, typename Record>
class MissionPeriodHandler : public nGame::nData::DataHandler, public Table {
public:
    using Stage = typename decltype(Table::stages)::value_type;
    using Mission = typename decltype(Stage::missions)::value_type;
    using Chest = typename decltype(Table::chests)::value_type;

    void OnLoad() override;
    void OnPause() override;
    void OnQuit() override;
    void OnResume() override;
    // Puts a table in force (nullopt turns the feature off) and reads the saved state again.
    void SetTable(std::optional<Table> table);
    bool IsEnabled() const { return enabled; }

    // The chests follow the card collection while it runs.
    const std::vector<Chest>& Chests() const;
    etc::DateTime EndDate() const;
    bool IsUnLock() const;
    float TimeLeft() const;
    bool IsActive() const { return IsUnLock() && TimeLeft() > 0; }
    // A new period once the last has ended, on an active day: counters and claims start again.
    void TryResetEvent();

    const Stage* GetStage(int stageIdx) const;
    const Mission* GetMissionData(int stageIdx, int missionIdx) const;

    void AddMissionProgress(const nGame::nGameEvent::EventMissionProgress& e);
    int GetMissionProgress(MissionType type) const { return MissionPeriod::Get(counters, type); }
    bool IsCollectedMission(int stageIdx, int missionIdx) const;
    bool IsChestCollected(int chestId) const;
    std::optional<etc::DateTime> CheckNotiEnd() const;

    void LoadData();
    void SaveData() const;

    const std::vector<MissionCounter>& MissionData() const { return counters; }
    const Record& Collected() const { return collected; }

protected:
    void KeepValidRecord() {}
    void StartPeriod() {}

    bool enabled = false;
    std::vector<MissionCounter> counters;
    Record collected;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace KRV
