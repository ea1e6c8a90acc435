#pragma once
// A level in play on a stepped clock: the scene's play objects, a level built
// from records, taps through the real hit test, and the popups play opened.
// With no popup launcher in the scene the fixture stands in for the level-end
// popup: the board's first outcome is recorded ("win", "win_special", "lose N")
// and pauses play as a shown popup does, until HideStandInPopup.
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlot.h"
#include "game/nGame/nGameComponent/HoleSlotBox.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIIngame.h"

namespace gametest {

using nGame::nGameComponent::Screw;
using State = nGame::nGameComponent::Screw::eScrewState;

inline nGame::nLevel::ScrewDef Sc(int id, float x, float y, int color, int shape = 0) {
    nGame::nLevel::ScrewDef s;
    s.id = id;
    s.position = {x, y};
    s.color = color;
    s.shape = shape;
    return s;
}

// A rectangle bar between two points, pinned by the given screws.
inline nGame::nLevel::BarDef Rect(engine::Vector2 a, engine::Vector2 b, std::vector<nGame::nLevel::ScrewDef> screws) {
    nGame::nLevel::BarDef bar;
    bar.isRectShape = true;
    bar.isUpdateCollider = false;
    bar.pointA = a;
    bar.pointB = b;
    bar.screws = std::move(screws);
    return bar;
}

inline nGame::nLevel::ScrewBoxData Box(int color, std::vector<int> shapes) {
    nGame::nLevel::ScrewBoxData b;
    b.screwId = color;
    b.shapes = std::move(shapes);
    return b;
}

class PlayFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        nUI::PopupManager::SetObserver([this](const std::string& popup, int arg) {
            popups.push_back(popup == "lose" ? "lose " + std::to_string(arg) : popup);
        });
        nGame::nGameEvent::EventDispatcher::AddListener(this, &PlayFixture::OnLevelEnded);
        nGame::nController::PlayScene::CreateControllers();
    }
    void TearDown() override {
        nGame::nGameEvent::EventDispatcher::RemoveListener(this, &PlayFixture::OnLevelEnded);
        GameFixture::TearDown();
    }
    void OnLevelEnded(const nGame::nGameEvent::EventLevelEnded& e) {
        if (nUI::PopupManager::Instance()) return;  // the launcher opens the real popups
        auto* logic = Logic();
        if (logic && logic->isLoseShow) return;
        popups.push_back(e.won ? (e.special ? "win_special" : "win") : "lose " + std::to_string(e.loseReason));
        if (!logic) return;
        if (!e.won) logic->isLoseShow = true;
        ++logic->countPopupShow;
        logic->isPause = true;
    }
    // Closes the stand-in popup: at zero play resumes and a started level's countdown continues.
    void HideStandInPopup() {
        auto* logic = Logic();
        if (!logic || logic->countPopupShow <= 0) return;
        logic->countPopupShow -= 1;
        logic->isPause = logic->countPopupShow > 0;
        if (logic->isStart && logic->countPopupShow == 0)
            if (auto* hud = Hud()) hud->ContinueTimeCounter();
    }

    void Place(const nGame::nLevel::LevelDef& def) {
        built = nGame::nController::PlayScene::PlaceLevel(def, "level test");
        Step(1);
    }
    Screw* S(int id) const {
        auto it = built.screwById.find(id);
        return it == built.screwById.end() ? nullptr : it->second->GetComponent<Screw>();
    }
    void TapAt(float x, float y) { Logic()->TapWorld({x, y}); }
    void Tap(int id) {
        engine::Vector3 p = S(id)->GetTransform()->Position();
        TapAt(p.x, p.y);
    }
    void Seconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }
    static nGame::nController::GameLogic* Logic() { return nGame::nController::GameLogic::gInstance(); }
    static nGame::nGameComponent::HoleSlotParent* Row() { return nGame::nGameComponent::HoleSlotParent::gInstance(); }
    static nGame::nGameComponent::BoxesParent* Boxes() { return nGame::nGameComponent::BoxesParent::gInstance(); }
    static nGame::nLevel::Level* Lvl() { return nGame::nLevel::Level::gInstance(); }
    static nUI::UIIngame* Hud() { return nUI::UIIngame::Instance(); }
    std::string LastPopup() const { return popups.empty() ? "" : popups.back(); }

    nGame::nLevel::BuiltLevel built;
    std::vector<std::string> popups;
};

}  // namespace gametest
