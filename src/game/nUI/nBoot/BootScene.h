#pragma once
// The game's start-up: what runs before the first scene, the boot scene with
// the persistent roots and the loading screen, and the game scene that every
// replay and next level reloads. Both front ends (the window and the headless
// runner) and the tests start the game through here.
//
// Order, as the game relies on it:
//  before the first scene (Prepare, after a fresh runtime, whose reset has
//    already cleared the SDK's service registry and set up its event buses):
//    palettes, templates, the notification service;
//  boot scene: the tracker and the remote settings (each registers itself with
//    the SDK), the data manager, the notification controller, the ad roots and
//    the loading screen. Before the first frame the data manager opens the saved
//    state, loads its handlers and picks the language; the remote settings apply
//    defaults and cached values and fetch once the service answers; the loading
//    screen loads the game scene behind its bar;
//  game scene: the persistent game root, the screens, the play objects and the
//    level loader; once the level is in, the first run starts level 1 and later
//    runs open home.
#include <functional>
#include <string>

#include "engine/GameObject.h"

namespace nUI::nBoot {

class BootScene {
public:
    static constexpr const char* BOOT = "Boot";
    static constexpr const char* GAME = "GameScene";

    // Before the first scene: call after a fresh runtime, with the services installed
    // (app::GameServices in the programs, gametest::InstallBootServices in tests).
    // Registers both scenes.
    static void Prepare();
    // Prepare, then the boot scene.
    static void Start();

    static void BuildBoot();
    static void BuildGame();

    // For the front ends: run after each game scene is built (a camera that fits
    // the window, a backdrop) and after each level is placed (the screws' heads).
    static inline std::function<void()> onGameSceneBuilt;
    static inline std::function<void(engine::GameObject* levelRoot)> onLevelPlaced;
};

}  // namespace nUI::nBoot
