#pragma once
// One bot of a boat race: its name, its points and its next scoring moment
// (whole seconds since 1970-01-01 UTC). The JSON members are the field names.
#include <cstdint>
#include <string>
#include <tuple>

#include "game/etc/ClockExtension.h"
#include "lib/qvm/PersistentDataObject/PrefsField.h"

namespace KRV {

struct BoatRaceBot {
    static constexpr const char* TYPE_NAME = "BoatRaceBot";
    std::string name;
    int point = 0;
    int64_t nextAddPoint = 0;

    etc::DateTime addPointTime() const { return etc::ClockExtension::ToDateTime(nextAddPoint); }
    bool operator==(const BoatRaceBot&) const = default;

    // The saved members, in saved order.
    static constexpr auto PrefsFields() {
        using lib::qvm::PersistentDataObject::PrefsField;
        return std::tuple{PrefsField{"name", &BoatRaceBot::name}, PrefsField{"point", &BoatRaceBot::point},
                          PrefsField{"nextAddPoint", &BoatRaceBot::nextAddPoint}};
    }
};

}  // namespace KRV
