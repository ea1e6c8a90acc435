#pragma once
// Puts a level into play the way the game scene holds it: the play
// controller, the holding row, the box queue and the HUD as scene objects,
// then the level's object tree with its Level and Screw components. Used by
// the headless runner and the tests until the level loader places levels.
#include <string>

#include "engine/GameObject.h"
#include "game/nGame/nLevel/LevelBuilder.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace nGame::nLevel {
class Level;
}

namespace nGame::nController {

class PlayScene {
public:
    // The scene's play objects: "GameLogic", "Board" (level parent), "HoleSlots", "Boxes", "UIIngame".
    static void CreateControllers();
    // Builds the level under the board; it starts on the next frame.
    static nLevel::BuiltLevel PlaceLevel(const nLevel::LevelDef& def, const std::string& key);
    // Level hooks only (no controllers): attaches Level and Screw and resolves screw ids.
    static nLevel::LevelBuildHooks PlayHooks();
};

}  // namespace nGame::nController
