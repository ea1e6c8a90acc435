#pragma once
// The game scene as a level plays in it, reloadable: the play objects with the
// HUD on its canvas and the lives widget, a screen registry with its popup
// canvas (so popups pause play and count themselves), four in-game boosters,
// and presses on UI objects through the event system at their screen centre.
#include <functional>
#include <string>

#include "PlayFixture.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/GameManager.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "game/nUI/nIngame/IngameHooks.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "lib/qvm/PanelHooks.h"

namespace gametest {

class IngameFixture : public PlayFixture {
protected:
    static constexpr const char* SCENE = "Game";

    void SetUp() override {
        PlayFixture::SetUp();
        savedConfig = nGame::nConfig::GameAllConfig::Instance();
        nGame::nConfig::GameAllConfig config;
        for (auto [type, unlock] : {std::pair{nGame::nConfig::TypeBooster::Drill, 6},
                                    {nGame::nConfig::TypeBooster::Magnet, 2},
                                    {nGame::nConfig::TypeBooster::Hammer, 3},
                                    {nGame::nConfig::TypeBooster::ExtraBox, 4}}) {
            nGame::nConfig::BoosterConfig b;
            b.type = type;
            b.levelUnlock = unlock;
            b.cost = 100;
            b.name = "Booster";
            b.description = "Booster";
            b.group = nGame::nConfig::BoosterGroup::Ingame;
            config.boosters.push_back(b);
        }
        nGame::nConfig::GameAllConfig::SetInstance(config);
        nGame::nRemoteConfig::RemoteConfigControl::ResetToCompiledDefaults();
        nGame::nRemoteConfig::RemoteConfigControl::monetData = {};
        ::GameManager::isFirstLoad = true;
        ::GameManager::isBackToHome = false;
        nGame::nController::LevelManager::isSpecialInPlay.reset();
        nGame::nData::PersistentData::PlayingLevel().SetValue(9);
        nGame::nData::PersistentData::SpecialLevel().SetValue(1000);  // level 10 is no special level here
        def = DefaultLevel();
        engine::SceneManager::RegisterScene(SCENE, [this] { BuildScene(); });
    }
    void TearDown() override {
        ::GameManager::isFirstLoad = true;
        ::GameManager::isBackToHome = false;
        nUI::nIngame::IngameHooks::Clear();
        nUI::nIngame::UILoseEvent::tests = {};
        nUI::nBooster::PopupUnlockBooster::openTutorialBoosterStep = nullptr;
        nUI::nBooster::PopupUnlockBooster::onFreeBoosterLanded = nullptr;
        nGame::nConfig::GameAllConfig::SetInstance(savedConfig);
        nGame::nRemoteConfig::RemoteConfigControl::ResetToCompiledDefaults();
        nGame::nRemoteConfig::RemoteConfigControl::monetData = {};
        nGame::nController::LevelManager::isSpecialInPlay.reset();
        PlayFixture::TearDown();
        lib::qvm::PanelHooks::Clear();
    }

    // Two red screws on one bar; one red box.
    static nGame::nLevel::LevelDef DefaultLevel() {
        nGame::nLevel::LevelDef d;
        d.slotCount = 5;
        d.boxes = {Box(5, {0, 0})};
        d.layers.push_back({0, 1, {Rect({-1, 0}, {1, 0}, {Sc(1, -1, 0, 5), Sc(2, 1, 0, 5)})}});
        return d;
    }

    // Loads the game scene with `def` placed and the HUD set up for it, as the level loader does.
    void Load(bool showMainUI = true) {
        engine::SceneManager::LoadScene(SCENE);
        Step(2);
        ASSERT_NE(nUI::GUIManager::Instance(), nullptr) << "the scene brings the screen registry";
        if (showMainUI) Hud()->ShowMainUI(nGame::nData::PersistentData::PlayingLevel().Value() + 1);
    }
    void BuildScene() {
        nGame::nController::PlayScene::CreateControllers();
        nGame::nController::PlayScene::CreateScreens();
        built = nGame::nController::PlayScene::PlaceLevel(def, "level test");
    }

    // A tap at the object's screen centre through the event system, then past the button debounce.
    void Press(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        engine::Canvas::ForceUpdateCanvases();
        engine::Vector3 c[4];
        go->GetRectTransform()->GetWorldCorners(c);
        const engine::Vector2 at{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        engine::EventSystem::PointerDown(0, at);
        engine::EventSystem::PointerUp(0, at);
        Step(15);
    }
    // The first object of that name under root (the whole HUD when root is null).
    engine::GameObject* Find(const std::string& name, engine::GameObject* root = nullptr) {
        if (!root) root = Hud()->GetGameObject();
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->GetGameObject()->Name() == name) return t->GetGameObject();
        return nullptr;
    }

    nGame::nLevel::LevelDef def;
    nGame::nConfig::GameAllConfig savedConfig;
};

}  // namespace gametest
