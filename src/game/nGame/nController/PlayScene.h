#pragma once
// Puts a level into play the way the game scene holds it: the play
// controller, the holding row, the box queue, and the HUD on its canvas with
// the booster bar, the offer and the lives widget as scene objects, then the
// level's object tree with its Level and Screw components. The level loader,
// the headless runner and the tests place levels through it.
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
    static constexpr const char* HUD_CANVAS = "HudCanvas";
    static constexpr int HUD_SORTING_ORDER = 0;
    static constexpr int SCREEN_SORTING_ORDER = 5;
    static constexpr int POPUP_SORTING_ORDER = 10;

    // The scene's play objects: "GameLogic", "Board" (level parent), "HoleSlots", "Boxes", and
    // "UIIngame" on "HudCanvas" with the lives controller (unless the scene has one already);
    // fills the game's hooks (nUI::GameHooks).
    static void CreateControllers();
    // The screen registry "GUIManager" with "CanvasScreen" and "CanvasPopup", which the
    // HUD's popups open on, unless the scene has a registry already.
    static void CreateScreens();
    // Builds the level under the board; it starts on the next frame.
    static nLevel::BuiltLevel PlaceLevel(const nLevel::LevelDef& def, const std::string& key);
    // Level hooks only (no controllers): attaches Level and Screw and resolves screw ids.
    static nLevel::LevelBuildHooks PlayHooks();
};

}  // namespace nGame::nController
