#pragma once
// Remote tuning of the turbo race (remote key "treasure_hunt").
#include "game/etc/JsonRecord.h"

namespace KRV::TurboRace {

struct TurboRaceRemoteConfig {
    int levelUnlock = 27;
    // The race length in seconds, also the unlimited lives granted at its start.
    int eventTime = 1800;
};

inline void to_json(etc::RecordJson& j, const TurboRaceRemoteConfig& r) {
    j = {{"levelUnlock", r.levelUnlock}, {"eventTime", r.eventTime}};
}
inline void from_json(const etc::RecordJson& j, TurboRaceRemoteConfig& r) {
    etc::ReadMember(j, "levelUnlock", r.levelUnlock);
    etc::ReadMember(j, "eventTime", r.eventTime);
}

}  // namespace KRV::TurboRace
