#pragma once
// The game scene's persistent root lives with the play controllers; screens
// outside that namespace name it plainly.
#include "game/nGame/nController/GameManager.h"

using GameManager = nGame::nController::GameManager;
