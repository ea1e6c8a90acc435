/*
 * Runs a mission feature's period on counters and claims held in memory and mirrored in saved
 * values. SetTable replaces the table and reads the saved state against it, progress is saved as
 * soon as it is added, and TryResetEvent clears both when a new period is due. The period's end
 * has no copy in memory: EndDate parses the saved value at each call. Steps that differ by feature
 * are reached through Self(), without virtual calls.
 */
#pragma once
// The shared steps of MissionPeriodHandler, for the two handlers' files only: each includes this and
// instantiates its own handler's base, so the rest of the game sees the declarations alone.
#include "engine/PlayerPrefs.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nMissionControl/MissionPeriodHandler.h"
#include "game/nNotification/NotificationController.h"

namespace KRV {

// --- handler steps -----------------------------------------------------------------------

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::SetTable(std::optional<Table> table) {
    enabled = table.has_value();
    // The cast assigns only the Table base and leaves the handler's other members alone. LoadData
    // has to come after it, because saved claims are checked against the new stages and chests.
    static_cast<Table&>(*this) = table ? std::move(*table) : Table{};
    LoadData();
}

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::OnLoad() {
    DataHandler::OnLoad();
    SetTable(MissionPeriod::LoadTable<Table>(Derived::FEATURE.assetKey, Derived::FEATURE.name));
    if (auto* noti = nNotification::NotificationController::Instance()) {
        // Both callbacks hold a bare `this`, so the handler must outlive the controller's use of
        // them.
        noti->PushEndEvent(Derived::FEATURE.noti, [this] { return CheckNotiEnd(); });
        noti->PushRewardEvent(Derived::FEATURE.noti, [this] { return Self().CheckNotiReward(); });
    }
}

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::OnPause() {
    SaveData();
    DataHandler::OnPause();
}

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::OnQuit() {
    SaveData();
    DataHandler::OnQuit();
}

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::OnResume() {
    DataHandler::OnResume();
    // Overwrites memory with the saved values, so a change that was not saved before this point is
    // lost.
    LoadData();
}

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::LoadData() {
    const MissionFeature& f = Derived::FEATURE;
    counters = MissionPeriod::ReadCounters(f.counters().Value(), f.name);
    collected = MissionPeriod::ReadRecord<Record>(f.collected().Value(), f.name);
    // A claim whose mission is not in the table in force is dropped, and FindStage or FindMission
    // logs each one.
    MissionPeriod::KeepValidClaims(collected.missionsCollected,
                                   [&](int s, int m) { return GetMissionData(s, m) != nullptr; });
    MissionPeriod::KeepValidIds(collected.chestCollected, static_cast<int>(this->chests.size()));
    // The derived handler hides this method and does not override it, so a call without Self()
    // would run the empty base version.
    Self().KeepValidRecord();
}

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::SaveData() const {
    // While the feature is off, claims have been checked against a default table and may be gone
    // from memory; returning here keeps the saved ones.
    if (!enabled) return;
    engine::PlayerPrefs::WriteBatch batch;
    Derived::FEATURE.counters().SetValue(etc::Text{MissionPeriod::WriteCounters(counters)});
    Derived::FEATURE.collected().SetValue(etc::Text{etc::RecordText(collected)});
    batch.Commit();
}

// --- period ------------------------------------------------------------------------------

template <typename Derived, typename Table, typename Record>
auto MissionPeriodHandler<Derived, Table, Record>::Chests() const -> const std::vector<Chest>& {
    // Chosen anew at each call, so ask again instead of holding on to the reference.
    return KRV::Collection::CollectionDataHandler::IsActive() ? this->chestsCollection : this->chests;
}

template <typename Derived, typename Table, typename Record>
etc::DateTime MissionPeriodHandler<Derived, Table, Record>::EndDate() const {
    return MissionPeriod::ReadEnd(Derived::FEATURE.end().Value(), Derived::FEATURE.name);
}

template <typename Derived, typename Table, typename Record>
bool MissionPeriodHandler<Derived, Table, Record>::IsUnLock() const {
    return enabled && nGame::nData::PersistentData::PlayingLevel().Value() >= Derived::RemoteConfig().levelUnlock;
}

template <typename Derived, typename Table, typename Record>
float MissionPeriodHandler<Derived, Table, Record>::TimeLeft() const {
    return MissionPeriod::SecondsLeft(EndDate());
}

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::TryResetEvent() {
    if (!enabled) return;
    // Once a new end is saved, DueEnd answers none until it passes, so repeated calls start one
    // period. The player's level is not checked here.
    auto end = MissionPeriod::DueEnd(Derived::FEATURE.end().Value(), this->activeDays, Derived::FEATURE.name);
    if (!end) return;  // not an active day: the ended period stays as it was
    counters.clear();
    collected = {};
    Self().StartPeriod();
    {
        // The new end is saved along with the cleared counters and claims; next to the old ones it
        // would carry them into the new period.
        engine::PlayerPrefs::WriteBatch batch;
        Derived::FEATURE.end().SetValue(etc::Text{etc::DateTimeText::Format(*end)});
        SaveData();
        batch.Commit();
    }
    // Raised last, so listeners find the new period both in memory and in the saved values.
    Raise(typename Derived::ResetEvent{});
}

// --- missions and claims -----------------------------------------------------------------

template <typename Derived, typename Table, typename Record>
auto MissionPeriodHandler<Derived, Table, Record>::GetStage(int stageIdx) const -> const Stage* {
    return MissionPeriod::FindStage(this->stages, stageIdx);
}

template <typename Derived, typename Table, typename Record>
auto MissionPeriodHandler<Derived, Table, Record>::GetMissionData(int stageIdx, int missionIdx) const
    -> const Mission* {
    return MissionPeriod::FindMission(this->stages, stageIdx, missionIdx);
}

template <typename Derived, typename Table, typename Record>
void MissionPeriodHandler<Derived, Table, Record>::AddMissionProgress(
    const nGame::nGameEvent::EventMissionProgress& e) {
    if (!Self().IsMissionAvailable(e.missionType)) return;
    // The counter moves before CheckNoti, since crossing is judged by the value after the
    // addition, as in FirstCrossed: 3 plus 2 gives 5, which crosses goals of 4 and 5 but not 3.
    MissionPeriod::Add(counters, e.missionType, e.value);
    SaveData();
    Self().CheckNoti(e.missionType, e.value);
}

template <typename Derived, typename Table, typename Record>
bool MissionPeriodHandler<Derived, Table, Record>::IsCollectedMission(int stageIdx, int missionIdx) const {
    return MissionPeriod::Contains(collected.missionsCollected, MissionCollected{stageIdx, missionIdx});
}

template <typename Derived, typename Table, typename Record>
bool MissionPeriodHandler<Derived, Table, Record>::IsChestCollected(int chestId) const {
    return MissionPeriod::Contains(collected.chestCollected, chestId);
}

template <typename Derived, typename Table, typename Record>
std::optional<etc::DateTime> MissionPeriodHandler<Derived, Table, Record>::CheckNotiEnd() const {
    if (!IsActive()) return std::nullopt;
    return EndDate();
}

}  // namespace KRV
