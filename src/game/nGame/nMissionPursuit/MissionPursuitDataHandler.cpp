/*
 * Checks the mission pursuit table at load, then keeps the progress, claims, points and opened
 * chests of the running period. Progress moves the counters; reached goals unlock stages; a claim
 * turns a reached row into points; points make chests claimable. Rows are addressed by their index
 * in the stage's table, while payouts follow the order of the shown rows, so both go through
 * GetAvailableMissionInStage. The counters and the collected record are shared by all these steps,
 * and methods that change them save before returning.
 */
#include "game/nGame/nMissionPursuit/MissionPursuitDataHandler.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "engine/Resources.h"
#include "game/GameLog.h"
#include "game/etc/TableJson.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nMissionControl/MissionPeriodHandlerSteps.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"

namespace KRV::MissionPursuit {

using etc::TableJson::Member;
using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;

namespace {

// Reads one chest list. It serves both the normal chests and the collection chests, so the two
// obey the same rules, and it fails on the first bad row with the reason in error.
bool ReadChests(const engine::Json& j, const char* name, std::vector<MissionPursuitChest>& out, std::string* error) {
    const bool ok = etc::TableJson::ReadRows(
        j, name, out, error, [&](const engine::Json& row, MissionPursuitChest& c, const std::string& w) {
            std::string chest = "WOOD";
            if (!Member(row, "pointRequire", c.pointRequire, error, w) ||
                !Member(row, "rewards", c.rewards, error, w) || !Member(row, "typeChest", chest, error, w))
                return false;
            auto type = nGame::nConfig::ParseTypeChest(chest);
            if (!type) {
                if (error) *error = w + " has a bad typeChest";
                return false;
            }
            c.typeChest = *type;
            return true;
        });
    if (!ok) return false;
    // The bar walks the chests in order; its maximum is the last one's threshold.
    for (size_t i = 0; i < out.size(); ++i) {
        // Thresholds must rise strictly: 10, 20, 20 fails at the third chest because 20 is not
        // above 20, and a first threshold of 0 fails too. MaxPoint relies on this when it takes
        // the last chest as the highest.
        const int before = i == 0 ? 0 : out[i - 1].pointRequire;
        if (out[i].pointRequire <= before) {
            if (error) *error = std::string(name) + " pointRequires do not rise from above 0";
            return false;
        }
    }
    return true;
}

}  // namespace

// Ties the shared period handler to this feature's name, table, notification check and three saved
// values.
const MissionFeature MissionPursuitDataHandler::FEATURE = {
    "MissionPursuit",
    ASSET_KEY,
    nNotification::CheckEvents::MissionPursuit,
    &PersistentData::MissionPursuitData,
    &PersistentData::MissionPursuitEnd,
    &PersistentData::MissionPursuitCollected,
};

// The keys here and in from_json must stay the same, or a saved record loses that value when it is
// read back.
void to_json(etc::RecordJson& j, const MissionPursuitCollected& r) {
    j = {{"pointGained", r.pointGained},
         {"maxWinstreak", r.maxWinstreak},
         {"chestCollected", r.chestCollected},
         {"missionsCollected", MissionPeriod::ClaimsJson(r.missionsCollected)}};
}

void from_json(const etc::RecordJson& j, MissionPursuitCollected& r) {
    etc::ReadMember(j, "pointGained", r.pointGained);
    etc::ReadMember(j, "maxWinstreak", r.maxWinstreak);
    etc::ReadMember(j, "chestCollected", r.chestCollected);
    MissionPeriod::ReadClaims(j, r.missionsCollected);
}

// --- tables ------------------------------------------------------------------------------

std::optional<MissionPursuitTable> MissionPursuitTable::FromJsonText(std::string_view text, std::string* error) {
    // A failure at any step gives up the whole table, so a partly filled one is never returned.
    auto json = MissionPeriod::ParseTable(text, MissionPursuitDataHandler::ASSET_KEY, error);
    if (!json) return std::nullopt;
    const engine::Json& j = *json;
    MissionPursuitTable t;
    if (!MissionTable::ReadDays(j, t.activeDays, error) || !ReadChests(j, "chests", t.chests, error))
        return std::nullopt;
    // Runs after the normal chests are read because it is handed that list.
    if (!MissionTable::ReadCollectionChests(j, t.chests, t.chestsCollection, error, ReadChests)) return std::nullopt;
    const bool ok = etc::TableJson::ReadRows(
        j, "stages", t.stages, error, [&](const engine::Json& row, MissionPursuitStage& stage, const std::string& w) {
            if (!Member(row, "points", stage.points, error, w)) return false;
            if (!etc::TableJson::ReadRows(
                    row, "missions", stage.missions, error,
                    [&](const engine::Json& m, MissionPursuitMission& mission, const std::string& mw) {
                        // What ReadGoal reports in known does not drop the row here. Rows of
                        // uncounted types stay in the list, so mission indices keep matching the
                        // table, and IsMissionAvailable filters them later.
                        bool known = true;
                        return MissionTable::ReadGoal(m, w + "." + mw, mission.type, mission.require, known, error);
                    }))
                return false;
            // A row is shown only if its type is counted and the stage still has a points entry
            // for it, so a stage needs at least one of each.
            const bool counts = std::any_of(
                stage.missions.begin(), stage.missions.end(),
                [](const MissionPursuitMission& m) { return MissionPursuitDataHandler::IsMissionAvailable(m.type); });
            // A stage that tracks nothing could never be reached, and would lock every stage after it.
            if (stage.points.empty() || !counts) {
                if (error) *error = w + " tracks no mission";
                return false;
            }
            return true;
        });
    if (!ok) return std::nullopt;
    return t;
}

void MissionPursuitDataHandler::KeepValidRecord() {
    collected.pointGained = std::max(collected.pointGained, 0);
    collected.maxWinstreak = std::max(collected.maxWinstreak, 0);
}

// --- period ------------------------------------------------------------------------------

const MissionPursuitRemoteConfig& MissionPursuitDataHandler::RemoteConfig() {
    return nGame::nRemoteConfig::RemoteConfigControl::missionPursuit;
}

// --- missions ----------------------------------------------------------------------------

const MissionConfig* MissionPursuitDataHandler::GetMissionConfig(MissionType type) const {
    auto* data = nGame::nData::UserDataManager::Instance();
    if (!data) return nullptr;
    return data->MissionControl().GetMissionConfig(type);
}

// A range test on the enum's numeric order: a type placed between WinLevel and Winstreak would be
// counted as well.
bool MissionPursuitDataHandler::IsMissionAvailable(MissionType type) {
    const int t = static_cast<int>(type);
    return t >= static_cast<int>(MissionType::WinLevel) && t <= static_cast<int>(MissionType::Winstreak);
}

// Returns table indices, not positions, and stops once there is a row for each points entry. With
// two points entries and rows counted, uncounted, counted, counted, the result is 0 and 2; the
// fourth row is left out. An unknown stage gives an empty list.
std::vector<int> MissionPursuitDataHandler::GetAvailableMissionInStage(int stageIdx) const {
    std::vector<int> shown;
    const MissionPursuitStage* stage = GetStage(stageIdx);
    if (!stage) return shown;
    for (int i = 0; i < static_cast<int>(stage->missions.size()); ++i) {
        if (shown.size() >= stage->points.size()) break;
        if (IsMissionAvailable(stage->missions[i].type)) shown.push_back(i);
    }
    return shown;
}

bool MissionPursuitDataHandler::IsMissionTracking(int stageIdx, int missionIdx) const {
    if (!GetMissionData(stageIdx, missionIdx)) return false;
    const auto shown = GetAvailableMissionInStage(stageIdx);
    return std::find(shown.begin(), shown.end(), missionIdx) != shown.end();
}

// Points are matched by position in the shown list, not by table index. With shown rows 0 and 2
// and points 5 and 8, mission 2 pays 8 and mission 1 pays 0.
int MissionPursuitDataHandler::GetMissionPoint(int stageIdx, int missionIdx) const {
    const MissionPursuitStage* stage =
        stageIdx >= 0 && stageIdx < static_cast<int>(stages.size()) ? &stages[stageIdx] : nullptr;
    if (!stage) return 0;
    const auto shown = GetAvailableMissionInStage(stageIdx);
    const auto at = std::find(shown.begin(), shown.end(), missionIdx);
    return at == shown.end() ? 0 : stage->points[at - shown.begin()];
}

void MissionPursuitDataHandler::SetMissionProgress(const ev::EventMissionProgress& e) {
    if (!IsMissionAvailable(e.missionType)) return;
    // The counter is replaced, not added to. Set hands back the old value, from which the step for
    // CheckNoti is worked out.
    const int old = MissionPeriod::Set(counters, e.missionType, e.value);
    SaveData();
    // The difference is taken in 64 bits and clamped, since two distant int values could overflow
    // an int subtraction.
    CheckNoti(e.missionType,
              static_cast<int>(std::clamp<long long>(static_cast<long long>(e.value) - old, INT_MIN, INT_MAX)));
}

// Must run after the counter has changed, because it combines the new progress with the size of
// the step. A counter going from 4 to 6 arrives as progress 6 and amount 2. Claimed and untracked
// rows are filtered out, a step of zero or less is ignored, and one call raises at most one
// notice.
void MissionPursuitDataHandler::CheckNoti(MissionType type, int amount) {
    if (amount <= 0) return;
    auto require = MissionPeriod::FirstCrossed(stages, type, GetMissionProgress(type), amount, [&](int s, int i) {
        return !IsCollectedMission(s, i) && IsMissionTracking(s, i);
    });
    if (require) Raise(ev::EventMissionPursuitNoti{{}, type, *require});
}

// Keeps a streak goal reached after the streak breaks. With a best of 5 and a current streak of 1,
// a goal of 3 shows 5, while a goal of 6 shows 1 and has to be earned by a new streak.
int MissionPursuitDataHandler::GetRowProgress(const MissionPursuitMission& m) const {
    if (m.type == MissionType::Winstreak && collected.maxWinstreak >= m.require) return collected.maxWinstreak;
    return GetMissionProgress(m.type);
}

bool MissionPursuitDataHandler::IsReachedForUnlock(const MissionPursuitMission& m) const {
    return GetRowProgress(m) >= m.require;
}

// Winning the level last lost adds only to the streak; a win on another level adds to both
// counters.
void MissionPursuitDataHandler::WinGame(int levelId) {
    if (levelId != PersistentData::LastGameLose().Value()) AddMissionProgress({{}, MissionType::WinFistTime, 1});
    AddMissionProgress({{}, MissionType::Winstreak, 1});
}

// The level stored here is the one WinGame compares with.
void MissionPursuitDataHandler::LoseGame() {
    PersistentData::LastGameLose().SetValue(PersistentData::PlayingLevel().Value());
    LoseMissionWinstreak();
}

// The best streak has to be taken before the counter is cleared, or the run just ended would be
// lost. A streak of 4 with a best of 2 leaves a best of 4 and a counter of 0, written in one save.
void MissionPursuitDataHandler::LoseMissionWinstreak() {
    collected.maxWinstreak = std::max(collected.maxWinstreak, GetMissionProgress(MissionType::Winstreak));
    MissionPeriod::Set(counters, MissionType::Winstreak, 0);
    SaveData();
}

// Finds the first stage with a shown goal not yet reached; claims play no part. When every goal is
// reached it returns the number of stages, which is one past the last valid index, so callers must
// cap it before indexing.
int MissionPursuitDataHandler::GetUnlockedStage() const {
    for (int s = 0; s < static_cast<int>(stages.size()); ++s)
        for (int i : GetAvailableMissionInStage(s))
            if (!IsReachedForUnlock(stages[s].missions[i])) return s;
    return static_cast<int>(stages.size());
}

// Looks at claims, unlike GetUnlockedStage, which looks at progress. A negative index counts as
// complete, so asking about the stage before the first one gives true; an index past the end gives
// false.
bool MissionPursuitDataHandler::IsCompleteStage(int stageIdx) const {
    if (stageIdx < 0) return true;
    if (stageIdx >= static_cast<int>(stages.size())) return false;
    for (int i : GetAvailableMissionInStage(stageIdx))
        if (!IsCollectedMission(stageIdx, i)) return false;
    return true;
}

bool MissionPursuitDataHandler::CollectMission(int stageIdx, int missionIdx, int point) {
    const MissionPursuitMission* mission = GetMissionData(stageIdx, missionIdx);
    // The null test must stay first because the last condition reads the mission. All checks come
    // before the first change, so a refused claim alters nothing.
    if (!mission || IsCollectedMission(stageIdx, missionIdx) || !IsMissionTracking(stageIdx, missionIdx) ||
        stageIdx > GetUnlockedStage() || GetRowProgress(*mission) < mission->require)
        return false;
    collected.missionsCollected.push_back({stageIdx, missionIdx});
    // 0LL makes the sum 64-bit, so a total near INT_MAX stops there instead of wrapping. A
    // negative point value adds nothing.
    collected.pointGained =
        static_cast<int>(std::min<long long>(INT_MAX, 0LL + collected.pointGained + std::max(point, 0)));
    SaveData();
    return true;
}

int MissionPursuitDataHandler::CountCompletableMission() const {
    int count = 0;
    // Caps the index for the case where all goals are reached: with 3 stages GetUnlockedStage
    // gives 3 and last becomes 2. With no stages last is -1 and the loop does not run.
    const int last = std::min(GetUnlockedStage(), static_cast<int>(stages.size()) - 1);
    for (int s = 0; s <= last; ++s)
        for (int i : GetAvailableMissionInStage(s))
            if (GetRowProgress(stages[s].missions[i]) >= stages[s].missions[i].require && !IsCollectedMission(s, i))
                ++count;
    return count;
}

// --- points and chests -------------------------------------------------------------------

int MissionPursuitDataHandler::MaxPoint() const {
    const auto& list = Chests();
    return list.empty() ? 0 : list.back().pointRequire;
}

// Caps the value at the end of the bar without touching the saved total: 130 points on a bar
// ending at 100 give 100.
int MissionPursuitDataHandler::PlayerPoint() const {
    return std::clamp(collected.pointGained, 0, MaxPoint());
}

// The pointer refers to an entry of the handler's own chest list, so callers must not delete it. A
// bad id is logged and gives null.
const MissionPursuitChest* MissionPursuitDataHandler::GetChestConfig(int chestId) const {
    const auto& list = Chests();
    if (chestId < 0 || chestId >= static_cast<int>(list.size())) {
        GameLog::LogError("No chest with id:" + std::to_string(chestId));
        return nullptr;
    }
    return &list[chestId];
}

// Compares the uncapped saved points, and a bad id is simply not claimable, with no log line.
bool MissionPursuitDataHandler::IsChestClaimable(int chestId) const {
    const auto& list = Chests();
    if (chestId < 0 || chestId >= static_cast<int>(list.size())) return false;
    return collected.pointGained >= list[chestId].pointRequire && !IsChestCollected(chestId);
}

std::vector<int> MissionPursuitDataHandler::GetColletableChest() const {
    std::vector<int> ids;
    for (int i = 0; i < static_cast<int>(Chests().size()); ++i)
        if (IsChestClaimable(i)) ids.push_back(i);
    return ids;
}

bool MissionPursuitDataHandler::CollectChest(int chestId) {
    // Checking again here makes a repeated call for the same chest return false, so its id is
    // recorded once.
    if (!IsChestClaimable(chestId)) return false;
    collected.chestCollected.push_back(chestId);
    SaveData();
    return true;
}

// Gives a time 30 seconds from now in UTC while a chest waits in an active period, otherwise
// nothing.
std::optional<etc::DateTime> MissionPursuitDataHandler::CheckNotiReward() const {
    if (!IsActive() || GetColletableChest().empty()) return std::nullopt;
    return etc::DateTimeText::UtcNow() + std::chrono::seconds{30};
}

}  // namespace KRV::MissionPursuit

// Emits the shared handler's members for mission pursuit in this file, where its step definitions
// are included.
template class KRV::MissionPeriodHandler<KRV::MissionPursuit::MissionPursuitDataHandler,
                                         KRV::MissionPursuit::MissionPursuitTable,
                                         KRV::MissionPursuit::MissionPursuitCollected>;
