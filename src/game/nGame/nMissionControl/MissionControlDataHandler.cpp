/*
 * Loads the mission control table and decides from it which missions are shown, which can be
 * claimed and which chests can be paid. The shared base keeps the counters; a goal is reached when
 * its type's counter is at least its `require`. CollectMission records a claim, chest progress is
 * counted from those claims, and TryCollectChest pays a full chest. The grand chest opens once the
 * chests of the list in force are all claimed. Claims are saved by stage and mission index and
 * chests by id, so the table's order is part of the saved state's meaning.
 */
#include "game/nGame/nMissionControl/MissionControlDataHandler.h"

#include <algorithm>
#include <chrono>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/TableJson.h"
#include "game/nGame/nCollection/CollectionDataHandler.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nMissionControl/MissionPeriodHandlerSteps.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::MissionControl {

using etc::TableJson::Member;
using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;

namespace {

// Reads one chest list. It is also handed to ReadCollectionChests, so the list used during the
// card collection obeys the same rules.
bool ReadChests(const engine::Json& j, const char* name, std::vector<MissionControlChest>& out, std::string* error) {
    const bool ok = etc::TableJson::ReadRows(
        j, name, out, error, [&](const engine::Json& row, MissionControlChest& c, const std::string& w) {
            if (!Member(row, "pointId", c.pointId, error, w) || !Member(row, "rewards", c.rewards, error, w) ||
                !Member(row, "pointIcon", c.pointIcon, error, w) ||
                !Member(row, "pointRequire", c.pointRequire, error, w) ||
                !Member(row, "description", c.description, error, w))
                return false;
            // A chest requiring 0 would count as full before a single claim, as TryCollectChest
            // only refuses progress below `pointRequire`.
            if (c.pointRequire <= 0) {
                if (error) *error = w + " has a pointRequire below 1";
                return false;
            }
            return true;
        });
    if (!ok) return false;
    // The chest bar and the reward times read chest i as the one of stage i.
    for (size_t i = 0; i < out.size(); ++i) {
        // This also rules out gaps and duplicates: ids 0, 1, 3 fail at i = 2.
        if (out[i].pointId != static_cast<int>(i)) {
            if (error) *error = std::string(name) + " pointIds are not 0, 1, 2 ...";
            return false;
        }
    }
    return true;
}

}  // namespace

// Tells the shared period code which asset, notification check and saved records belong to this
// feature. The entries are positional, so their order must follow MissionFeature.
const MissionFeature MissionControlDataHandler::FEATURE = {
    "MissionControl",
    ASSET_KEY,
    nNotification::CheckEvents::MissionControl,
    &PersistentData::MissionControlData,
    &PersistentData::MissionControlEnd,
    &PersistentData::MissionControlCollected,
};

// The keys here must match those in from_json, or saved claims would not be found again on load.
void to_json(etc::RecordJson& j, const MissionControlCollected& r) {
    j = {{"isGrandChestCollected", r.isGrandChestCollected},
         {"chestCollected", r.chestCollected},
         {"missionsCollected", MissionPeriod::ClaimsJson(r.missionsCollected)}};
}

void from_json(const etc::RecordJson& j, MissionControlCollected& r) {
    etc::ReadMember(j, "isGrandChestCollected", r.isGrandChestCollected);
    etc::ReadMember(j, "chestCollected", r.chestCollected);
    MissionPeriod::ReadClaims(j, r.missionsCollected);
}

// --- tables ------------------------------------------------------------------------------

std::optional<MissionControlTable> MissionControlTable::FromJsonText(std::string_view text, std::string* error) {
    auto json = MissionPeriod::ParseTable(text, MissionControlDataHandler::ASSET_KEY, error);
    if (!json) return std::nullopt;
    const engine::Json& j = *json;
    MissionControlTable t;
    // The chain stops at the first failure, so `error` keeps the reason of the part that failed.
    if (!MissionTable::ReadDays(j, t.activeDays, error) || !MissionTable::ReadConfigs(j, t.missionConfigs, error) ||
        !Member(j, "maximunMissionPerStage", t.maximunMissionPerStage, error, "the table") ||
        !Member(j, "grandReward", t.grandReward, error, "the table") ||
        !Member(j, "grandRewardCollection", t.grandRewardCollection, error, "the table") ||
        !ReadChests(j, "chests", t.chests, error))
        return std::nullopt;
    // With a limit of 0 no mission would ever be tracked, and so none could be claimed.
    if (t.maximunMissionPerStage <= 0) {
        if (error) *error = "maximunMissionPerStage is below 1";
        return std::nullopt;
    }
    // `chests` has to be read before this, because it supplies both the count to match and the
    // copy used when there is no separate list.
    if (!MissionTable::ReadCollectionChests(j, t.chests, t.chestsCollection, error, ReadChests)) return std::nullopt;
    // The key is tested rather than the list's size, so a collection reward written as an empty
    // list stays empty instead of falling back to `grandReward`.
    if (!j.contains("grandRewardCollection")) t.grandRewardCollection = t.grandReward;
    int s = 0;
    const bool ok = etc::TableJson::ReadRows(
        j, "stages", t.stages, error, [&](const engine::Json& row, MissionControlStage& stage, const std::string& w) {
            // Numbers the stages in the order their rows are read, for the chest check on each
            // mission below.
            const int stageIdx = s++;
            return etc::TableJson::ReadRows(
                row, "missions", stage.missions, error,
                [&](const engine::Json& m, MissionControlMission& mission, const std::string& mw) {
                    const std::string where = w + "." + mw;
                    bool known = true;
                    // `known` is not looked at: a mission of an unknown type stays in the list as
                    // None, which IsMissionAvailable refuses. Dropping it would shift the indexes
                    // of the missions after it, and saved claims refer to those indexes.
                    if (!MissionTable::ReadGoal(m, where, mission.type, mission.require, known, error) ||
                        !Member(m, "pointId", mission.pointId, error, where))
                        return false;
                    // Missions of stage 2 must name chest 2. CheckNotiReward depends on this when
                    // it compares the reached missions of a stage with the chest at the same
                    // index.
                    if (mission.pointId != stageIdx) {
                        if (error)
                            *error = where + " names chest " + std::to_string(mission.pointId) + ", not its stage's";
                        return false;
                    }
                    return true;
                });
        });
    if (!ok) return std::nullopt;
    // Stage i marks chest i, so four stages with three chests would leave the last stage's claims
    // without a chest. Spare chests are not refused here.
    if (t.stages.size() > t.chests.size()) {
        if (error) *error = "a stage has no chest";
        return std::nullopt;
    }
    return t;
}

// --- period ------------------------------------------------------------------------------

const MissionControlRemoteConfig& MissionControlDataHandler::RemoteConfig() {
    return nGame::nRemoteConfig::RemoteConfigControl::missioncontrol;
}

// The choice is made anew on each call, so the answer can change within a period when the card
// collection starts or ends.
const std::vector<RewardDefinition>& MissionControlDataHandler::GrandReward() const {
    return KRV::Collection::CollectionDataHandler::IsActive() ? grandRewardCollection : grandReward;
}

// Seeds the counter with the present unlock value: a player who stands at 3 has already reached a
// goal of 3. The entry is added without a search for an existing one, so `counters` should not
// hold this type yet.
void MissionControlDataHandler::StartPeriod() {
    counters.push_back({MissionType::ScrewCollectionLevel, PersistentData::CurScrewCollectionUnlock().Value()});
}

// --- missions ----------------------------------------------------------------------------

const MissionConfig* MissionControlDataHandler::GetMissionConfig(MissionType type) const {
    return FindMissionConfig(missionConfigs, type);
}

// Says whether a type can be played now. Types tied to another event follow that event and are
// closed while there is no UserDataManager; plain level and booster goals are open regardless. The
// result can change during a period, and with it the set of missions a stage shows.
bool MissionControlDataHandler::IsMissionAvailable(MissionType type) const {
    auto* data = nGame::nData::UserDataManager::Instance();
    switch (type) {
        case MissionType::BowlingRumblePoint:
            return data && data->Tournament().IsUnlock() && data->Tournament().TimeLeft() > 0;
        case MissionType::IceQuestWin:
            return data && data->IceQuest().IsAvailable();
        case MissionType::BoatRaceWin:
            return data && data->BoatRace().IsUnlock();
        case MissionType::ScrewCollectionLevel:
            return data && data->ScrewCollection().TimeLeft() > 0;
        case MissionType::WinLevel:
        case MissionType::WinLevelHard:
        case MissionType::UseBooster:
            return true;
        default:
            return false;
    }
}

// Returns indexes into the stage's mission list, not places on screen. With a limit of 2 and
// missions that are open, closed, open, open, the result is 0 and 2. Claimed missions keep their
// place, so a claim does not bring in the next one.
std::vector<int> MissionControlDataHandler::GetAvailableMissionInStage(int stageIdx) const {
    std::vector<int> shown;
    const MissionControlStage* stage = GetStage(stageIdx);
    if (!stage) return shown;
    for (int i = 0; i < static_cast<int>(stage->missions.size()); ++i) {
        if (static_cast<int>(shown.size()) >= maximunMissionPerStage) break;
        if (IsMissionAvailable(stage->missions[i].type)) shown.push_back(i);
    }
    return shown;
}

// Must agree with GetAvailableMissionInStage. It counts the open missions ahead of this one: in
// the same example mission 2 has one before it and is tracked, while mission 3 has two and is not.
bool MissionControlDataHandler::IsMissionTracking(int stageIdx, int missionIdx) const {
    const MissionControlMission* mission = GetMissionData(stageIdx, missionIdx);
    if (!mission || !IsMissionAvailable(mission->type)) return false;
    const auto& missions = stages[stageIdx].missions;
    const auto before = std::count_if(missions.begin(), missions.begin() + missionIdx,
                                      [&](const MissionControlMission& m) { return IsMissionAvailable(m.type); });
    return before < maximunMissionPerStage;
}

void MissionControlDataHandler::CheckNoti(MissionType type, int amount) {
    // The filter keeps the banner to missions the player can see and has not claimed, so passing
    // the goal of a hidden mission raises nothing.
    auto require = MissionPeriod::FirstCrossed(stages, type, GetMissionProgress(type), amount, [&](int s, int i) {
        return !IsCollectedMission(s, i) && IsMissionTracking(s, i);
    });
    if (require) Raise(ev::EventMissionControlNoti{{}, type, *require});
}

bool MissionControlDataHandler::CollectMission(int stageIdx, int missionIdx) {
    const MissionControlMission* mission = GetMissionData(stageIdx, missionIdx);
    // Refusing a repeat matters beyond the row itself, since GetChestProgress counts entries and a
    // doubled claim would mark the chest twice.
    if (!mission || IsCollectedMission(stageIdx, missionIdx) || !IsMissionTracking(stageIdx, missionIdx) ||
        !IsReached(*mission))
        return false;
    // Nothing is granted here. The entry's only effect on rewards is through the chest progress
    // counted from it.
    collected.missionsCollected.push_back({stageIdx, missionIdx});
    SaveData();
    return true;
}

// Uses the same conditions as CollectMission, so the number is how many claims would be accepted
// at this moment.
int MissionControlDataHandler::CountCompletableMission() const {
    int count = 0;
    for (int s = 0; s < static_cast<int>(stages.size()); ++s)
        for (int i = 0; i < static_cast<int>(stages[s].missions.size()); ++i)
            if (IsReached(stages[s].missions[i]) && !IsCollectedMission(s, i) && IsMissionTracking(s, i)) ++count;
    return count;
}

// --- chests ------------------------------------------------------------------------------

const MissionControlChest* MissionControlDataHandler::GetChestConfig(int pointId) const {
    for (const MissionControlChest& c : Chests())
        if (c.pointId == pointId) return &c;
    GameLog::LogError("No chest with id:" + std::to_string(pointId));
    return nullptr;
}

// Progress is counted from the claims rather than stored. A claim stays counted after its
// mission's type closes, but one that no longer matches a mission in the table is skipped.
int MissionControlDataHandler::GetChestProgress(int pointId) const {
    int count = 0;
    for (const MissionCollected& c : collected.missionsCollected) {
        const MissionControlMission* m = GetMissionData(c.stageIdx, c.missionIdx);
        if (m && m->pointId == pointId) ++count;
    }
    return count;
}

bool MissionControlDataHandler::TryCollectChest(int pointId) {
    const MissionControlChest* chest = GetChestConfig(pointId);
    if (!chest || IsChestCollected(pointId)) return false;
    const int progress = GetChestProgress(pointId);
    if (progress < chest->pointRequire) return false;
    // Opened before the grant and committed after SaveData, so the rewards and the claimed mark
    // are written together. Splitting them could leave a chest paid but still claimable, or
    // claimed but unpaid.
    engine::PlayerPrefs::WriteBatch batch;
    nGame::nData::PersistentData::CollectRewards(chest->rewards, "chest_mission_control");
    collected.chestCollected.push_back(pointId);
    SaveData();
    batch.Commit();
    // Reported only after the commit, with the progress measured before the payment.
    Analytics::AppEventTracker::ClaimEventReward(Analytics::AppEventTracker::EventsTrack::EVENT_NAME::mission_control,
                                                 "chest_" + std::to_string(pointId), progress);
    return true;
}

// Goes by marks, not by payment, so a full chest still waiting to be claimed is passed over. With
// a requirement of 4 each and progress 4, 2, 0 it returns chest 1. When they are all full it stays
// on the last, and it is null only for an empty list.
const MissionControlChest* MissionControlDataHandler::GetCurrentChest() const {
    const auto& list = Chests();
    for (const MissionControlChest& c : list)
        if (GetChestProgress(c.pointId) < c.pointRequire) return &c;
    return list.empty() ? nullptr : &list.back();
}

bool MissionControlDataHandler::IsGrandChestCollectable() const {
    if (collected.isGrandChestCollected) return false;
    const auto& list = Chests();
    // The empty check is needed because all_of is true for an empty range.
    return !list.empty() && std::all_of(list.begin(), list.end(),
                                        [&](const MissionControlChest& c) { return IsChestCollected(c.pointId); });
}

// Guards only against a repeat. Whether the chests are all claimed is not checked, so callers have
// to ask IsGrandChestCollectable first.
void MissionControlDataHandler::CollectGrandPrize() {
    if (collected.isGrandChestCollected) return;
    collected.isGrandChestCollected = true;
    SaveData();
}

// --- notification times ------------------------------------------------------------------

std::optional<etc::DateTime> MissionControlDataHandler::CheckNotiReward() const {
    if (!IsActive()) return std::nullopt;
    const etc::DateTime soon = etc::DateTimeText::UtcNow() + std::chrono::seconds{30};
    for (int s = 0; s < static_cast<int>(stages.size()); ++s) {
        const MissionControlChest* chest = s < static_cast<int>(Chests().size()) ? &Chests()[s] : nullptr;
        if (!chest || IsChestCollected(s)) continue;
        int reached = 0;
        // Counts reached missions whether claimed or not, as the player can still claim the rest.
        // With a requirement of 4, two claimed and two merely reached are enough, although
        // GetChestProgress would say 2.
        for (int i = 0; i < static_cast<int>(stages[s].missions.size()); ++i)
            if (IsReached(stages[s].missions[i]) && IsMissionTracking(s, i)) ++reached;
        if (reached >= chest->pointRequire) return soon;
    }
    if (IsGrandChestCollectable()) return soon;
    return std::nullopt;
}

}  // namespace KRV::MissionControl

// Generates the shared base's code for this feature here, where MissionPeriodHandlerSteps.h is
// included. It stands outside the namespace because the template belongs to KRV, not to
// KRV::MissionControl.
template class KRV::MissionPeriodHandler<KRV::MissionControl::MissionControlDataHandler,
                                         KRV::MissionControl::MissionControlTable,
                                         KRV::MissionControl::MissionControlCollected>;
