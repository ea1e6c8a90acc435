#pragma once
// Remote tuning of the lucky wheel (remote key "lucky_wheel"): whether it is on
// and its milestones. A given milestones array replaces the whole default list.
#include <vector>

#include "game/etc/JsonRecord.h"

namespace KRV::ExtraEvent::LuckyWheel {

struct LuckyWheelMilestone {
    int level = 0;       // wins needed before the spin
    int configId = 0;    // the wheel spun at this milestone
    int superWheel = 3;  // the wheel offered as the super wheel after this spin
    bool operator==(const LuckyWheelMilestone&) const = default;
};

inline void to_json(etc::RecordJson& j, const LuckyWheelMilestone& m) {
    j = {{"level", m.level}, {"configId", m.configId}, {"superWheel", m.superWheel}};
}
inline void from_json(const etc::RecordJson& j, LuckyWheelMilestone& m) {
    etc::ReadMember(j, "level", m.level);
    etc::ReadMember(j, "configId", m.configId);
    etc::ReadMember(j, "superWheel", m.superWheel);
}

struct LuckyWheelRemoteConfig {
    bool active = true;
    std::vector<LuckyWheelMilestone> milestones = {{10, 1, 0}, {15, 2, 3}, {20, 2, 3}};
    const LuckyWheelMilestone* LastMilestone() const { return milestones.empty() ? nullptr : &milestones.back(); }
};

inline void to_json(etc::RecordJson& j, const LuckyWheelRemoteConfig& r) {
    j = {{"active", r.active}, {"milestones", r.milestones}};
}
inline void from_json(const etc::RecordJson& j, LuckyWheelRemoteConfig& r) {
    etc::ReadMember(j, "active", r.active);
    etc::ReadMember(j, "milestones", r.milestones);
}

}  // namespace KRV::ExtraEvent::LuckyWheel
