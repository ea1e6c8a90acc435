#pragma once
// Remote tuning of mission control (remote key "mission_control").
#include "game/etc/JsonRecord.h"

namespace KRV::MissionControl {

struct MissionControlRemoteConfig {
    int levelUnlock = 35;
};

inline void to_json(etc::RecordJson& j, const MissionControlRemoteConfig& r) {
    j = {{"levelUnlock", r.levelUnlock}};
}
inline void from_json(const etc::RecordJson& j, MissionControlRemoteConfig& r) {
    etc::ReadMember(j, "levelUnlock", r.levelUnlock);
}

}  // namespace KRV::MissionControl
