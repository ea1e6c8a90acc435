// The game's one file of hooks: building the play scene and booting fill every
// hook they own, so none is lost when the hooks move or a scene is built anew.
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nNotification/NotificationHooks.h"
#include "game/nUI/GameHooks.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "game/nUI/nIngame/IngameHooks.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "lib/qvm/PanelHooks.h"

namespace {

using nGame::nController::GameLogicHooks;
using nUI::nIngame::IngameHooks;
using nUI::nPopup::LevelEndHooks;

// The hooks are static and outlive a single test, so they are emptied after each one; otherwise a
// hook left behind could make a later test pass or call into objects that are gone.
class GameHooksTest : public gametest::GameFixture {
protected:
    void TearDown() override {
        // Hooks are dropped before the base class tears the engine down, while objects they may
        // refer to still exist.
        ClearAll();
        GameFixture::TearDown();
    }
    // This list is kept by hand, partly hook by hook. A new hook checked below should be emptied
    // here too, or a value left from earlier could hide that nobody fills it.
    static void ClearAll() {
        lib::qvm::PanelHooks::Clear();
        GameLogicHooks::onFirstTap = {};
        GameLogicHooks::onHammerUsed = {};
        GameLogicHooks::isTutorialShowing = {};
        GameLogicHooks::setHudMask = {};
        IngameHooks::Clear();
        LevelEndHooks::Clear();
        nUI::nIngame::UILoseEvent::tests.tournamentTimeLeft = {};
        nNotification::NotificationHooks::Reset();
        nUI::nBooster::PopupUnlockBooster::openTutorialBoosterStep = {};
        nUI::nBooster::PopupUnlockBooster::onFreeBoosterLanded = {};
    }
};

TEST_F(GameHooksTest, ThePlaySceneAndTheBootFillEveryHookTheyOwn) {
    // Starting from empty hooks means that a filled one was set by the calls in this test.
    ClearAll();
    nGame::nController::PlayScene::CreateControllers();
    struct Hook {
        const char* name;
        // The hooks have different signatures, so each is wrapped in a function that only answers
        // whether it is set. It reads the hook when called, not when the table is built.
        std::function<bool()> filled;
    };
    const Hook playScene[] = {
        {"PanelHooks::finishAllFlyEffects", [] { return bool(lib::qvm::PanelHooks::finishAllFlyEffects); }},
        {"PanelHooks::refreshCoinButton", [] { return bool(lib::qvm::PanelHooks::refreshCoinButton); }},
        {"PanelHooks::popupShown", [] { return bool(lib::qvm::PanelHooks::popupShown); }},
        {"PanelHooks::popupHidden", [] { return bool(lib::qvm::PanelHooks::popupHidden); }},
        {"GameLogicHooks::onFirstTap", [] { return bool(GameLogicHooks::onFirstTap); }},
        {"GameLogicHooks::onHammerUsed", [] { return bool(GameLogicHooks::onHammerUsed); }},
        {"GameLogicHooks::isTutorialShowing", [] { return bool(GameLogicHooks::isTutorialShowing); }},
        {"GameLogicHooks::setHudMask", [] { return bool(GameLogicHooks::setHudMask); }},
        {"IngameHooks::showPanelTutorial", [] { return bool(IngameHooks::showPanelTutorial); }},
        {"IngameHooks::showPopupSpecialLevel", [] { return bool(IngameHooks::showPopupSpecialLevel); }},
        {"PopupUnlockBooster::openTutorialBoosterStep",
         [] { return bool(nUI::nBooster::PopupUnlockBooster::openTutorialBoosterStep); }},
        {"PopupUnlockBooster::onFreeBoosterLanded",
         [] { return bool(nUI::nBooster::PopupUnlockBooster::onFreeBoosterLanded); }},
    };
    for (const Hook& h : playScene)
        EXPECT_TRUE(h.filled()) << h.name;

    // The second group belongs to the boot step and is checked only after that step has run.
    nUI::GameHooks::InstallSceneHooks();
    const Hook boot[] = {
        {"IngameHooks::hideSceneTransition", [] { return bool(IngameHooks::hideSceneTransition); }},
        {"LevelEndHooks::sceneTransition", [] { return bool(LevelEndHooks::sceneTransition); }},
        {"LevelEndHooks::isHaveLoseEvent", [] { return bool(LevelEndHooks::isHaveLoseEvent); }},
        {"UILoseEvent::tests.tournamentTimeLeft",
         [] { return bool(nUI::nIngame::UILoseEvent::tests.tournamentTimeLeft); }},
        {"NotificationHooks::AdOrPurchaseInProgress",
         [] { return bool(nNotification::NotificationHooks::AdOrPurchaseInProgress); }},
    };
    for (const Hook& h : boot)
        EXPECT_TRUE(h.filled()) << h.name;
    // With no fade, no live event and no ad on screen, they answer as their absence would.
    EXPECT_FALSE(LevelEndHooks::IsHaveLoseEvent());
    EXPECT_FALSE(nNotification::NotificationHooks::AdOrPurchaseInProgress());
    bool covered = false;
    // No frame is stepped before the check, so without a fade the callback must run before this
    // call returns.
    LevelEndHooks::SceneTransition([&] { covered = true; }, false, false);
    EXPECT_TRUE(covered);
}

TEST_F(GameHooksTest, AToolsStandInForTheTutorialIsKept) {
    ClearAll();
    bool called = false;
    IngameHooks::showPanelTutorial = [&] { called = true; };
    nGame::nController::PlayScene::CreateControllers();
    IngameHooks::showPanelTutorial();
    EXPECT_TRUE(called);
}

}  // namespace
