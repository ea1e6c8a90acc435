#pragma once
// One bot of a turbo race: its display name, the second of the race at which its
// score is taken, and its final score. Saved with the members "name",
// "updateTime", "maxPoint", in this order.
#include <string>
#include <tuple>

#include "lib/qvm/PersistentDataObject/PrefsField.h"

namespace KRV::TurboRace {

struct TurboRaceBotData {
    static constexpr const char* TYPE_NAME = "TurboRaceBotData";
    std::string name;
    int updateTime = 0;
    int maxPoint = 0;
    bool operator==(const TurboRaceBotData&) const = default;

    // The saved members, in saved order.
    static constexpr auto PrefsFields() {
        using lib::qvm::PersistentDataObject::PrefsField;
        return std::tuple{PrefsField{"name", &TurboRaceBotData::name},
                          PrefsField{"updateTime", &TurboRaceBotData::updateTime},
                          PrefsField{"maxPoint", &TurboRaceBotData::maxPoint}};
    }
};

}  // namespace KRV::TurboRace
