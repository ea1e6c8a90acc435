/*
 * Converts the collection's remote settings to and from JSON. Reading overlays a record on an
 * existing value: a missing or null schedules key keeps the list already there, while an array
 * replaces it whole.
 */
#pragma once
// Remote tuning of the card collection (remote key "colletion", cached under
// "collection"): the unlock level (-1 switches it off) and its windows.
#include <stdexcept>
#include <vector>

#include "game/etc/JsonRecord.h"
#include "game/nGame/nCollection/CollectionSchedule.h"

namespace KRV::Collection {

struct CollectionRemoteConfig {
    int levelUnlock = 40;
    std::vector<CollectionSchedule> schedules;
};

inline void to_json(etc::RecordJson& j, const CollectionRemoteConfig& r) {
    etc::RecordJson schedules = etc::RecordJson::array();
    for (const CollectionSchedule& s : r.schedules)
        schedules.push_back({{"id", s.id}, {"start", s.start}, {"end", s.end}});
    j = {{"levelUnlock", r.levelUnlock}, {"schedules", schedules}};
}
inline void from_json(const etc::RecordJson& j, CollectionRemoteConfig& r) {
    etc::ReadMember(j, "levelUnlock", r.levelUnlock);
    auto it = j.find("schedules");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) throw std::runtime_error("schedules is not an array");
    // Cleared after the type check, so a value that is not an array throws with the old list
    // intact. A bad item further on throws midway, when the list already holds just the items
    // before it.
    r.schedules.clear();
    for (const auto& item : *it) {
        if (!item.is_object()) throw std::runtime_error("a schedule is not an object");
        CollectionSchedule s;
        etc::ReadMember(item, "id", s.id);
        etc::ReadMember(item, "start", s.start);
        etc::ReadMember(item, "end", s.end);
        r.schedules.push_back(s);
    }
}

}  // namespace KRV::Collection
