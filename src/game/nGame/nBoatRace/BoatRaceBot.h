#pragma once
// One bot of a boat race: its name, its points and its next scoring moment
// (whole seconds since 1970-01-01 UTC). The JSON members are the field names.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/etc/ClockExtension.h"

namespace KRV {

struct BoatRaceBot {
    static constexpr const char* TYPE_NAME = "BoatRaceBot";
    std::string name;
    int point = 0;
    int64_t nextAddPoint = 0;

    etc::DateTime addPointTime() const { return etc::ClockExtension::ToDateTime(nextAddPoint); }
    bool operator==(const BoatRaceBot&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const BoatRaceBot& b) {
    j = nlohmann::ordered_json{{"name", b.name}, {"point", b.point}, {"nextAddPoint", b.nextAddPoint}};
}
inline void from_json(const nlohmann::ordered_json& j, BoatRaceBot& b) {
    b.name = j.value("name", std::string{});
    b.point = j.value("point", 0);
    b.nextAddPoint = j.value("nextAddPoint", int64_t{0});
}

}  // namespace KRV
