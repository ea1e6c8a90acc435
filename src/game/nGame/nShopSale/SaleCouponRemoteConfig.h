#pragma once
// Remote tuning of the gift coupon sale (remote key "coupon_config"); the
// timestamps are whole seconds since 1970-01-01 UTC.
#include <cstdint>

#include "game/etc/JsonRecord.h"

namespace KRV::Sale {

struct SaleCouponRemoteConfig {
    int levelUnlock = 10;
    int64_t startTimestamp = 1735603200;  // 2024-12-31 00:00:00 UTC
    int64_t endTimestamp = 1735776000;    // 2025-01-02 00:00:00 UTC
};

inline void to_json(etc::RecordJson& j, const SaleCouponRemoteConfig& r) {
    j = {{"levelUnlock", r.levelUnlock}, {"startTimestamp", r.startTimestamp}, {"endTimestamp", r.endTimestamp}};
}
inline void from_json(const etc::RecordJson& j, SaleCouponRemoteConfig& r) {
    etc::ReadMember(j, "levelUnlock", r.levelUnlock);
    etc::ReadMember(j, "startTimestamp", r.startTimestamp);
    etc::ReadMember(j, "endTimestamp", r.endTimestamp);
}

}  // namespace KRV::Sale
