#pragma once
// Remote tuning of the boat race (remote key "boat_race").
#include "game/etc/JsonRecord.h"

namespace KRV {

struct BoatRaceRemoteConfig {
    int levelUnlock = 20;
};

inline void to_json(etc::RecordJson& j, const BoatRaceRemoteConfig& r) {
    j = {{"levelUnlock", r.levelUnlock}};
}
inline void from_json(const etc::RecordJson& j, BoatRaceRemoteConfig& r) {
    etc::ReadMember(j, "levelUnlock", r.levelUnlock);
}

}  // namespace KRV
