#pragma once
// One row of the boat race standings in the win popup: a bot's name and progress,
// or the player's, highlighted.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"

namespace KRV {

class BoatRaceWinShip : public engine::Component {
public:
    engine::Ref<engine::Label> txtName;
    engine::Ref<engine::Label> txtProgress;
    engine::Ref<engine::GameObject> goPlayer;
    engine::Ref<engine::Label> txtPlayerName;
    engine::Ref<engine::Label> txtPlayerProgress;

    // "{point}/{level}" of the current race.
    void SetData(const std::string& name, int point, bool isPlayer);
};

}  // namespace KRV
