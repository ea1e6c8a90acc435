#pragma once
// Remote tuning of the ice quest (remote key "ice_quest").
#include "game/etc/JsonRecord.h"

namespace KRV::IceQuest {

struct IceQuestRemoteConfig {
    int unlockLevel = 25;          // first shown level at which the event unlocks
    int eventTime = 86400;         // length of one run in seconds
    int eventTimeInterval = 1800;  // cool-down after a run in seconds
};

inline void to_json(etc::RecordJson& j, const IceQuestRemoteConfig& r) {
    j = {{"unlockLevel", r.unlockLevel}, {"eventTime", r.eventTime}, {"eventTimeInterval", r.eventTimeInterval}};
}
inline void from_json(const etc::RecordJson& j, IceQuestRemoteConfig& r) {
    etc::ReadMember(j, "unlockLevel", r.unlockLevel);
    etc::ReadMember(j, "eventTime", r.eventTime);
    etc::ReadMember(j, "eventTimeInterval", r.eventTimeInterval);
}

}  // namespace KRV::IceQuest
