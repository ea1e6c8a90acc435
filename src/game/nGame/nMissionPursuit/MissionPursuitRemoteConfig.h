#pragma once
// Remote tuning of mission pursuit (remote key "mission_pursuit").
#include "game/etc/JsonRecord.h"

namespace KRV::MissionPursuit {

struct MissionPursuitRemoteConfig {
    int levelUnlock = 35;
};

inline void to_json(etc::RecordJson& j, const MissionPursuitRemoteConfig& r) {
    j = {{"levelUnlock", r.levelUnlock}};
}
inline void from_json(const etc::RecordJson& j, MissionPursuitRemoteConfig& r) {
    etc::ReadMember(j, "levelUnlock", r.levelUnlock);
}

}  // namespace KRV::MissionPursuit
