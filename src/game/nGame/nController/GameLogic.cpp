#include "game/nGame/nController/GameLogic.h"

#include "game/nUI/PanelBridge.h"

namespace nGame::nController {

void GameLogic::Init() {
    // Popups reach the play flags through the panel hooks.
    nUI::PanelBridge::Install();
}

}  // namespace nGame::nController
