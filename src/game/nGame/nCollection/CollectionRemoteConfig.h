#pragma once
// Remote tuning of the card collection (remote key "colletion", cached under
// "collection"): the unlock level (-1 switches it off) and its windows.
#include <vector>

#include "game/etc/JsonRecord.h"
#include "game/nGame/nCollection/CollectionSchedule.h"

namespace KRV::Collection {

struct CollectionRemoteConfig {
    int levelUnlock = 40;
    std::vector<CollectionSchedule> schedules;
};

inline void to_json(etc::RecordJson& j, const CollectionRemoteConfig& r) {
    j = {{"levelUnlock", r.levelUnlock}, {"schedules", r.schedules}};
}
inline void from_json(const etc::RecordJson& j, CollectionRemoteConfig& r) {
    etc::ReadMember(j, "levelUnlock", r.levelUnlock);
    etc::ReadMember(j, "schedules", r.schedules);
}

}  // namespace KRV::Collection
