#pragma once
// One bot of a tournament: its display name and final score. Saved as a JSON
// object with the members "name" and "maxPoint", in this order.
#include <string>
#include <tuple>

#include "lib/qvm/PersistentDataObject/PrefsField.h"

namespace KRV::Tournament {

struct TournamentBotData {
    static constexpr const char* TYPE_NAME = "TournamentBotData";
    std::string name;
    int maxPoint = 0;
    bool operator==(const TournamentBotData&) const = default;

    // The saved members, in saved order.
    static constexpr auto PrefsFields() {
        using lib::qvm::PersistentDataObject::PrefsField;
        return std::tuple{PrefsField{"name", &TournamentBotData::name},
                          PrefsField{"maxPoint", &TournamentBotData::maxPoint}};
    }
};

}  // namespace KRV::Tournament
