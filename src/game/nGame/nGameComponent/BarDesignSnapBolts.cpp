/*
 * Looks up the Bar on its own object once and keeps it while that reference holds.
 */
#include "game/nGame/nGameComponent/BarDesignSnapBolts.h"

#include "engine/GameObject.h"
#include "game/nGame/nGameComponent/Bar.h"

namespace nGame::nGameComponent {

void BarDesignSnapBolts::UpdatePoint() {
    if (!barDesignNew) barDesignNew = GetGameObject()->GetComponent<Bar>();
}

}  // namespace nGame::nGameComponent
