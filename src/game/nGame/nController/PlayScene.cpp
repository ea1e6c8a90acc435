/*
 * Builds the objects a level is played with, then the level itself. CreateControllers leaves the
 * board in LevelManager::board, and PlaceLevel builds under it, using the hooks from PlayHooks to
 * turn level records into components. Links between screws are held back until the whole tree
 * stands, because a record may name a screw that is built later. The HUD is set up last, from the
 * finished Level component, so CreateControllers has to run before PlaceLevel for the level to get
 * its board and HUD.
 */
#include "game/nGame/nController/PlayScene.h"

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/HoleSlotParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nGameComponent/ScrewSpecial.h"
#include "game/nGame/nLevel/BarSpecial.h"
#include "game/nGame/nLevel/Level.h"
#include "game/nGame/nLevel/LevelGroup.h"
#include "game/nGame/nLevel/LevelSpecial.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/GameHooks.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/UIButtonBooster.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBooster/PopupUnlockBooster.h"
#include "game/nUI/nIngame/IngameHooks.h"
#include "game/nUI/nTutorial/PanelTutorial.h"
#include "lib/qvm/CanvasScalerMatch.h"

namespace nGame::nController {

using engine::GameObject;
using nGameComponent::Screw;

// Meant to run once per scene: only the lives widget is checked for an earlier one, the other
// objects are created on each call.
void PlayScene::CreateControllers() {
    GameObject* boxes = GameObject::Create("Boxes");
    boxes->GetTransform()->SetPosition({0, 6.5f, 0});
    boxes->AddComponent<nGameComponent::BoxesParent>();
    GameObject* row = GameObject::Create("HoleSlots");
    row->GetTransform()->SetPosition({0, 4.5f, 0});
    row->AddComponent<nGameComponent::HoleSlotParent>();
    nUI::GameHooks::Install();
    // The HUD's own canvas under the popups; the lives widget sits in its top bar.
    GameObject* canvas = GameObject::CreateUI(HUD_CANVAS);
    canvas->AddComponent<engine::CanvasScaler>();
    lib::qvm::CanvasScalerMatch::AddTo(canvas);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = HUD_SORTING_ORDER;
    // Instantiate looks the HUD up by its template name, so the template has to be registered
    // first.
    nUI::UIIngame::RegisterTemplate();
    engine::Templates::Instantiate(nUI::UIIngame::TEMPLATE, canvas);
    // On the canvas, not in the HUD's content: hiding the HUD must not stop the lives' countdown.
    // A level hides the lives; the home screen shows them.
    if (!LiveController::gInstance()) LiveController::Create(canvas)->HideButtonLive();
    GameObject::Create("GameLogic")->AddComponent<GameLogic>();
    GameObject* board = GameObject::Create("Board");
    // PlaceLevel reads this static to find the parent for the level, so a later call moves new
    // levels to the newer board.
    LevelManager::board = board->GetTransform();
}

// The two canvases sort at 5 and 10 over the HUD's 0, so popups are drawn over screens and screens
// over the HUD. The registry gets both canvases here because it is what the screens and popups are
// opened through.
void PlayScene::CreateScreens() {
    // A scene that brings its own registry keeps it.
    if (nUI::GUIManager::Instance()) return;
    GameObject* screens = GameObject::CreateUI("CanvasScreen");
    screens->AddComponent<engine::CanvasScaler>();
    lib::qvm::CanvasScalerMatch::AddTo(screens);
    screens->AddComponent<engine::Canvas>()->sortingOrder = SCREEN_SORTING_ORDER;
    GameObject* popups = GameObject::CreateUI("CanvasPopup");
    popups->AddComponent<engine::CanvasScaler>();
    lib::qvm::CanvasScalerMatch::AddTo(popups);
    popups->AddComponent<engine::Canvas>()->sortingOrder = POPUP_SORTING_ORDER;
    auto* gui = GameObject::Create("GUIManager")->AddComponent<nUI::GUIManager>();
    gui->canvasScreen = screens->GetComponent<engine::Canvas>();
    gui->canvasPopup = popups->GetComponent<engine::Canvas>();
}

// The hooks copy plain values from the records onto fresh components and capture nothing, so the
// result can be kept or wrapped freely. Partners of a screw are not set here; PlaceLevel fills
// them in.
nLevel::LevelBuildHooks PlayScene::PlayHooks() {
    nLevel::LevelBuildHooks hooks;
    hooks.onLevel = [](GameObject* root, const nLevel::LevelDef& def) {
        nLevel::Level* level = nullptr;
        // LevelSpecial is handled as a Level from here on, so the fields below are written once
        // for both kinds and only the banner and background are special.
        if (def.isSpecial) {
            auto* special = root->AddComponent<nLevel::LevelSpecial>();
            special->Banner = def.banner;
            special->backgroundIdx = def.backgroundIdx;
            level = special;
        } else {
            level = root->AddComponent<nLevel::Level>();
        }
        level->isLevelHard = def.isLevelHard;
        level->isTimeCounterLevel = def.isTimeCounterLevel;
        level->timeLimit = def.timeLimit;
        level->slotCount = def.slotCount;
        level->_boxDatas = def.boxes;
    };
    hooks.onScrew = [](GameObject* go, const nLevel::ScrewDef& def) {
        auto* s = go->AddComponent<Screw>();
        s->ScrewId = def.color;
        s->screwShape = def.shape;
        s->scale = def.scale;
        s->isIce = def.isIce;
        s->isShutter = def.isShutter;
        s->isShutterOpening = def.isShutterOpening;
        s->isBomb = def.isBomb;
        s->bombCounter = def.bombCounter;
        s->isHidden = def.isHidden;
        // Only the screw whose own record names a swap partner is marked, so one wire is not
        // counted from both ends. The pointer to the partner comes later.
        s->isSwapWire = def.swapScrew != 0;
        // Group screws of a special level keep their authored layer, and are
        // drawn in its place: they live under their group, outside every layer.
        if (def.layer >= 0) {
            s->layer = def.layer;
            go->AddComponent<nGameComponent::ScrewSpecial>();
            go->AddComponent<engine::SortingGroup>()->sortingOrder = def.layer;
        }
    };
    hooks.onBar = [](GameObject* go, const nLevel::BarDef& def) {
        if (!def.groupIds.empty()) go->AddComponent<nLevel::BarSpecial>()->groupIds = def.groupIds;
    };
    hooks.onGroup = [](GameObject* go, const nLevel::LevelGroupDef& def) {
        go->AddComponent<nLevel::LevelGroup>()->groupID = def.groupID;
    };
    return hooks;
}

nLevel::BuiltLevel PlayScene::PlaceLevel(const nLevel::LevelDef& def, const std::string& key) {
    // Set before the build, so it already holds the right value while the level's components are
    // being created.
    LevelManager::isSpecialInPlay = def.isSpecial;
    nLevel::LevelBuildHooks hooks = PlayHooks();
    // The builder hands each screw's record to onScrew; cross-references resolve once all exist.
    auto refs = std::make_shared<std::vector<nLevel::ScrewDef>>();
    // The plain hook is copied out before its place is taken. Calling hooks.onScrew from inside
    // the wrapper would make it call itself.
    auto onScrew = hooks.onScrew;
    hooks.onScrew = [onScrew, refs](GameObject* go, const nLevel::ScrewDef& s) {
        onScrew(go, s);
        refs->push_back(s);
    };
    // This closure and the one above share the list through the shared_ptr, so it lives as long as
    // either hook does, however the builder copies them.
    hooks.onBuilt = [refs](const nLevel::BuiltLevel& built) {
        // An id of 0 means "no screw", and an id that was not built gives null too, so a record
        // with a dangling reference leaves the link empty.
        auto screwOf = [&](int id) -> Screw* {
            auto it = built.screwById.find(id);
            return id == 0 || it == built.screwById.end() ? nullptr : it->second->GetComponent<Screw>();
        };
        for (const auto& d : *refs) {
            Screw* s = screwOf(d.id);
            if (!s) continue;
            s->linkScrew = screwOf(d.linkScrew);
            s->keyScrew = screwOf(d.keyScrew);
            s->swapScrew = screwOf(d.swapScrew);
            // Chained ids that lead nowhere are left out instead of stored as null: ids {3, 0, 9}
            // with screws 3 and 9 built give two entries, in that order.
            for (int c : d.chainScrews)
                if (Screw* cs = screwOf(c)) s->chainScrews.emplace_back(cs);
        }
    };
    // Without a board the level is built with a null parent, which lets PlaceLevel run without
    // CreateControllers.
    GameObject* board = LevelManager::board ? LevelManager::board->GetGameObject() : nullptr;
    nLevel::BuiltLevel built = nLevel::LevelBuilder::Build(def, key, board, hooks);
    // The HUD reads the Level component, which exists only once Build has returned. With no HUD in
    // the scene the step is skipped.
    if (auto* hud = nUI::UIIngame::Instance())
        if (auto* level = built.root->GetComponent<nLevel::Level>()) hud->SetupLevel(*level);
    return built;
}

}  // namespace nGame::nController
