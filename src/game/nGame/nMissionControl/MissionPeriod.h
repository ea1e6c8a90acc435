#pragma once
// What both mission features share: a period over a run of active UTC weekdays, ending at 00:00 UTC of the
// first day that is not active, and one counter per mission type for the period. Saved as JSON texts:
// the end as date-time text, the counters as [{"missionType":5,"pointGained":3}].
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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
