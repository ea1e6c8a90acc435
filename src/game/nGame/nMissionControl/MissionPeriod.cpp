/*
 * Turns the saved texts of a mission period into checked values and back, and works out when a
 * period ends. An end or a counter list that does not make sense is logged and replaced by a
 * default, so bad saved data costs progress but does not stop the game. DueEnd joins the date
 * steps: ReadEnd tells whether the saved period has passed, NewEnd where the next one stops. The
 * counter functions work on a list the caller owns, and nothing is kept here between calls.
 */
#include "game/nGame/nMissionControl/MissionPeriod.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <stdexcept>

#include "engine/Resources.h"

namespace KRV {

void to_json(etc::RecordJson& j, const MissionCounter& r) {
    j = {{"missionType", static_cast<int>(r.missionType)}, {"pointGained", r.pointGained}};
}
void from_json(const etc::RecordJson& j, MissionCounter& r) {
    // The number is checked before the cast, so an unknown type becomes None, which ReadCounters
    // then drops.
    int type = 0;
    etc::ReadMember(j, "missionType", type);
    r.missionType = IsMissionType(type) ? static_cast<MissionType>(type) : MissionType::None;
    etc::ReadMember(j, "pointGained", r.pointGained);
}

void to_json(etc::RecordJson& j, const MissionCollected& r) {
    j = {{"stageIdx", r.stageIdx}, {"missionIdx", r.missionIdx}};
}
void from_json(const etc::RecordJson& j, MissionCollected& r) {
    etc::ReadMember(j, "stageIdx", r.stageIdx);
    etc::ReadMember(j, "missionIdx", r.missionIdx);
}

namespace MissionPeriod {

etc::DateTime ReadEnd(const etc::Text& saved, const char* feature) {
    if (!saved || saved->empty()) return etc::DATE_TIME_MIN;
    auto end = etc::DateTimeText::Parse(*saved);
    // An end exactly seven days ahead is still accepted. Anything later reads as passed, so a
    // damaged text cannot hold a period open for months.
    if (!end || *end - etc::DateTimeText::UtcNow() > std::chrono::days{LONGEST_DAYS}) {
        GameLog::LogWarning(std::string(feature) + ": saved end '" + *saved + "' is not ours; the period is over");
        return etc::DATE_TIME_MIN;
    }
    return *end;
}

// With Monday to Friday active, a start on Wednesday at 15:00 UTC ends on Saturday at 00:00 UTC,
// and a start on Sunday gives none. Starting late in the run only makes the period shorter.
std::optional<etc::DateTime> NewEnd(etc::WeekdaySet activeDays, etc::DateTime now) {
    const auto today = etc::EventDays::UtcDate(now);
    if (!etc::EventDays::Contains(activeDays, etc::EventDays::Weekday(today))) return std::nullopt;
    // NextDay looks a week ahead at most, so a table with no day off cannot loop.
    auto firstOff = etc::EventDays::NextDay(today, activeDays, false);
    // With all seven days active there is no day to end on, so no period starts.
    if (!firstOff) return std::nullopt;
    return etc::EventDays::Midnight(*firstOff);
}

std::optional<etc::DateTime> DueEnd(const etc::Text& savedEnd, etc::WeekdaySet activeDays, const char* feature) {
    const etc::DateTime now = etc::DateTimeText::UtcNow();
    // An end equal to now counts as passed. With nothing saved the end is DATE_TIME_MIN, so on an
    // active day the first period is due at once.
    if (ReadEnd(savedEnd, feature) > now) return std::nullopt;
    return NewEnd(activeDays, now);
}

std::optional<engine::Json> ParseTable(std::string_view text, const char* key, std::string* error) {
    constexpr size_t MAX_TABLE_BYTES = 1 << 20;
    if (text.size() > MAX_TABLE_BYTES) {
        if (error) *error = "too large";
        return std::nullopt;
    }
    auto json = engine::ParseJson(text, key, error);
    if (!json || !json->is_object()) {
        // A failed parse leaves its reason to ParseJson; this text is for valid JSON of another
        // kind, such as a list.
        if (error && json) *error = "not a JSON object";
        return std::nullopt;
    }
    return json;
}

std::optional<std::string> LoadTableText(const char* key) {
    return engine::Resources::LoadText(key);
}

etc::RecordJson ClaimsJson(const std::vector<MissionCollected>& claims) {
    etc::RecordJson list = etc::RecordJson::array();
    for (const auto& m : claims) {
        etc::RecordJson item;
        to_json(item, m);
        list.push_back(std::move(item));
    }
    return list;
}

// Appends to `claims` without clearing it. A missing or null list adds nothing, while a value of
// another kind throws instead of passing as no claims.
void ReadClaims(const etc::RecordJson& j, std::vector<MissionCollected>& claims) {
    auto it = j.find("missionsCollected");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw std::invalid_argument("missionsCollected is not a list");
    for (const auto& item : *it) {
        MissionCollected m;
        from_json(item, m);
        claims.push_back(m);
    }
}

float SecondsLeft(etc::DateTime end) {
    const double left = etc::DateTimeText::SecondsBetween(etc::DateTimeText::UtcNow(), end);
    return left > 0 ? static_cast<float>(left) : 0.0f;
}

std::vector<MissionCounter> ReadCounters(const etc::Text& saved, const char* feature) {
    std::vector<MissionCounter> list;
    if (!saved || saved->empty()) return list;
    std::string error;
    if (!etc::ParseRecordList(*saved, list, error)) {
        GameLog::LogWarning(std::string(feature) + ": saved counters do not read (" + error + "); they start at 0");
        return {};
    }
    // The first record of a type wins: 5:3, 5:9, 7:1 keeps 5:3 and 7:1. Get and Set stop at the
    // first match, so they need one record per type.
    std::vector<MissionCounter> kept;
    for (const MissionCounter& c : list) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&](const MissionCounter& k) { return k.missionType == c.missionType; });
        if (c.missionType != MissionType::None && !seen) kept.push_back(c);
    }
    return kept;
}

std::string WriteCounters(const std::vector<MissionCounter>& counters) {
    etc::RecordJson j = etc::RecordJson::array();
    for (const MissionCounter& c : counters) {
        etc::RecordJson item;
        to_json(item, c);
        j.push_back(std::move(item));
    }
    return j.dump();
}

std::string CountersText(const std::vector<MissionCounter>& counters) {
    std::string text;
    for (const MissionCounter& c : counters)
        text += (text.empty() ? "" : ",") + std::to_string(static_cast<int>(c.missionType)) + ":" +
                std::to_string(c.pointGained);
    return text.empty() ? "-" : text;
}

std::string IdsText(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text.empty() ? "-" : text;
}

std::string EndText(const etc::Text& saved) {
    return saved && !saved->empty() ? *saved : "-";
}

int Get(const std::vector<MissionCounter>& counters, MissionType type) {
    for (const MissionCounter& c : counters)
        if (c.missionType == type) return c.pointGained;
    return 0;
}

int Set(std::vector<MissionCounter>& counters, MissionType type, int value) {
    for (MissionCounter& c : counters)
        if (c.missionType == type) return std::exchange(c.pointGained, value);
    counters.push_back({type, value});
    return 0;
}

int Add(std::vector<MissionCounter>& counters, MissionType type, int amount) {
    // Summed in 64 bits because an int sum could overflow before the clamp: 2147483647 plus 1
    // stays 2147483647.
    const long long sum = static_cast<long long>(Get(counters, type)) + amount;
    return Set(counters, type, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

// Keeps the order of first appearance: {2, 0, 2, 5} with a count of 3 becomes {2, 0}.
void KeepValidIds(std::vector<int>& ids, int count) {
    std::vector<int> kept;
    for (int id : ids)
        if (id >= 0 && id < count && std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
    ids = std::move(kept);
}

}  // namespace MissionPeriod

}  // namespace KRV
