#pragma once
// What both mission features share: a period over a run of active UTC weekdays, ending at 00:00 UTC of the
// first day that is not active, and one counter per mission type for the period. Saved as JSON texts:
// the end as date-time text, the counters as [{"missionType":5,"pointGained":3}].
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "game/GameLog.h"
#include "game/etc/DateTime.h"
#include "game/etc/EventDays.h"
#include "game/etc/JsonRecord.h"
#include "game/etc/Utility.h"
#include "game/nGame/nMissionControl/MissionType.h"

namespace KRV {

// One type's counter for the period.
struct MissionCounter {
    MissionType missionType = MissionType::None;
    int pointGained = 0;
};
void to_json(etc::RecordJson& j, const MissionCounter& r);
void from_json(const etc::RecordJson& j, MissionCounter& r);

// A claimed mission.
struct MissionCollected {
    int stageIdx = 0;
    int missionIdx = 0;
    bool operator==(const MissionCollected&) const = default;
};
void to_json(etc::RecordJson& j, const MissionCollected& r);
void from_json(const etc::RecordJson& j, MissionCollected& r);

namespace MissionPeriod {

// The longest a period lasts: a saved end further ahead was not written by us.
inline constexpr int LONGEST_DAYS = 7;

// The saved end; none, unreadable or more than a week ahead read as DATE_TIME_MIN (passed).
etc::DateTime ReadEnd(const etc::Text& saved, const char* feature);
// The end of a period that starts at `now`: none when today is not active.
std::optional<etc::DateTime> NewEnd(etc::WeekdaySet activeDays, etc::DateTime now);
// Seconds from now to `end`; 0 when it is not later.
float SecondsLeft(etc::DateTime end);

// The counter list of a saved text: unreadable reads empty (logged); unknown types and repeats dropped.
std::vector<MissionCounter> ReadCounters(const etc::Text& saved, const char* feature);
std::string WriteCounters(const std::vector<MissionCounter>& counters);
// "5:3,7:1" (type:counter), "-" for none: the bots' report.
std::string CountersText(const std::vector<MissionCounter>& counters);
// "0,2", "-" for none.
std::string IdsText(const std::vector<int>& ids);
// The saved end as the bots print it, "-" for none.
std::string EndText(const etc::Text& saved);
int Get(const std::vector<MissionCounter>& counters, MissionType type);
// Sets the counter (appending a record the first time) and answers the old value.
int Set(std::vector<MissionCounter>& counters, MissionType type, int value);
// Adds without wrapping past the int range and answers the old value.
int Add(std::vector<MissionCounter>& counters, MissionType type, int amount);

// The end of a new period when one is due now (the saved end has passed and today is active).
std::optional<etc::DateTime> DueEnd(const etc::Text& savedEnd, etc::WeekdaySet activeDays, const char* feature);

// A table text as a JSON object (size capped); none with the reason in `error`.
std::optional<engine::Json> ParseTable(std::string_view text, const char* key, std::string* error);
std::optional<std::string> LoadTableText(const char* key);
// The checked table of asset `key`; none (and one line saying the feature is off) when it does not load.
template <typename Table>
std::optional<Table> LoadTable(const char* key, const char* feature) {
    std::string error = "missing";
    auto text = LoadTableText(key);
    std::optional<Table> table = text ? Table::FromJsonText(*text, &error) : std::nullopt;
    if (!table) GameLog::LogError(std::string(feature) + ": " + key + " " + error + "; it is off");
    return table;
}

// A saved record; unreadable reads as a fresh one (logged).
template <typename T>
T ReadRecord(const etc::Text& saved, const char* feature) {
    T record{};
    std::string error;
    if (saved && !saved->empty() && !etc::ParseRecord(*saved, record, error)) {
        GameLog::LogWarning(std::string(feature) + ": saved claims do not read (" + error + "); none kept");
        record = T{};
    }
    return record;
}

// The claim list of a saved record, both ways.
etc::RecordJson ClaimsJson(const std::vector<MissionCollected>& claims);
void ReadClaims(const etc::RecordJson& j, std::vector<MissionCollected>& claims);

template <typename T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Stage and mission lookups; none (logged) out of range.
template <typename Stage>
const Stage* FindStage(const std::vector<Stage>& stages, int stageIdx) {
    if (stageIdx < 0 || stageIdx >= static_cast<int>(stages.size())) {
        GameLog::LogError("Try get non-created stageIdx");
        return nullptr;
    }
    return &stages[stageIdx];
}
template <typename Stage>
auto FindMission(const std::vector<Stage>& stages, int stageIdx, int missionIdx) -> const
    typename decltype(Stage::missions)::value_type* {
    const Stage* stage = FindStage(stages, stageIdx);
    if (!stage) return nullptr;
    if (missionIdx < 0 || missionIdx >= static_cast<int>(stage->missions.size())) {
        GameLog::LogError("Try get non-created missionIdx");
        return nullptr;
    }
    return &stage->missions[missionIdx];
}

// The first mission of `type` whose goal the addition of `amount` crossed (counter now `progress`), among those
// `open(stage, mission)` lets count; its require, or none.
template <typename Stage, typename Open>
std::optional<int> FirstCrossed(const std::vector<Stage>& stages, MissionType type, int progress, int amount,
                                Open open) {
    const long long p = progress;
    for (int s = 0; s < static_cast<int>(stages.size()); ++s) {
        for (int i = 0; i < static_cast<int>(stages[s].missions.size()); ++i) {
            const auto& m = stages[s].missions[i];
            if (m.type == type && p - amount < m.require && m.require <= p && open(s, i)) return m.require;
        }
    }
    return std::nullopt;
}

// A claim list read back: entries outside `valid` and repeats dropped.
template <typename Valid>
void KeepValidClaims(std::vector<MissionCollected>& claims, Valid valid) {
    std::vector<MissionCollected> kept;
    for (const MissionCollected& c : claims)
        if (valid(c.stageIdx, c.missionIdx) && std::find(kept.begin(), kept.end(), c) == kept.end()) kept.push_back(c);
    claims = std::move(kept);
}
// Chest ids read back: outside 0..count-1 and repeats dropped.
void KeepValidIds(std::vector<int>& ids, int count);

}  // namespace MissionPeriod

}  // namespace KRV
