#pragma once
// Every hook through which one layer of the game reaches another, filled in
// one file, so a reader finds each hook's owner here:
// - the library's panel base (lib::qvm::PanelHooks): a panel that shows finishes
//   the fly effects, the coin button follows the panels, and popups pause play,
//   count themselves open on the play controller, resume the level countdown when
//   the last one closes and announce every hide on the game event bus;
// - the play controller (GameLogicHooks): the HUD's time counter, hammer and mask;
// - the HUD (IngameHooks) and the booster unlock popup: the in-level tutorial, the
//   special level's offer popup and the scene curtain;
// - the level-end popups (LevelEndHooks, UILoseEvent::tests): the fade between
//   scenes and the live events a loss would cost;
// - notifications (NotificationHooks): an ad or a purchase on screen.
// Hooks that follow a manager's own life are filled and cleared by that manager
// as it is created and destroyed: the shop's (SaleManager), the win streak's
// (WinstreakManager), the boat race's (BoatRaceManager), the turbo race's
// (TurboRaceManager), the lives' wait (LiveController) and the settings
// popup's routes (PopupManager, the launcher in place).
namespace nUI {

class GameHooks {
public:
    // The panel, play controller, HUD tutorial and booster hooks; called when the
    // play scene is built (PlayScene::CreateControllers). Idempotent.
    static void Install();
    // The panel hooks alone, which any screen registry or popup launcher needs
    // as it wakes, even outside a play scene.
    static void InstallPanelHooks();
    // The scene curtain, the level-end popups' and the notifications' hooks: the
    // booted game's (BootScene::Prepare), before its first scene. A lone level or
    // a replay goes without them, each falling back to its plainest behaviour.
    static void InstallSceneHooks();
};

}  // namespace nUI
