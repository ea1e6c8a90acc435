#pragma once
// The boat race standings the win popup shows after each won level while a race runs
// or its result waits: the bots by points with the player among them.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nGame/nBoatRace/BoatRaceWinShip.h"

namespace KRV {

class BoatRaceInWin : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "BoatRace/BoatRaceInWin";

    std::vector<engine::Ref<BoatRaceWinShip>> ships;
    engine::Ref<engine::Label> txtRace;

    void Refresh();
    // The strip of the showing win popup, made inside it on first use, refreshed.
    static void RefreshInWinPopup();
};

}  // namespace KRV
