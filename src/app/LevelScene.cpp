#include "app/LevelScene.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/TestScreens.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/nGame/GameConst.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nController/Vibration.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameComponent/Bar.h"
#include "game/nGame/nGameComponent/BlockerArt.h"
#include "game/nGame/nGameComponent/BoxScrew.h"
#include "game/nGame/nGameComponent/BoxesParent.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelLoader.h"
#include "game/nGame/nLevel/LevelSpecial.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nBoot/BootScene.h"
#include "game/nUI/nIngame/UILevelLabel.h"

namespace app {

namespace {

using namespace engine;

// Named apart from the screens' own backgrounds, which a search by name would find first.

const char* const COLOURS[] = {"green", "cyan", "yellow", "blue", "lilac", "red", "pink", "purple", "orange", "grey"};
const char* const SHAPES[] = {"phillips", "star", "diamond", "triangle"};

// Where the holding row and the box queue stand (see PlayScene), with room for
// a box and its slots above the row.
constexpr float ROWS_TOP = 7.6f;
constexpr float ROWS_HALF_WIDTH = 5.2f;

// Over the strands of ropes and chains (BlockerArt::OVERLAY_ORDER - 5), under the blockers' overlays.
constexpr int HEAD_ORDER = nGame::nGameComponent::BlockerArt::OVERLAY_ORDER - 4;

// The head's radius (54 of the sprite's 128 units) matches the screw's collider.
constexpr float HEAD_SIZE = nGame::GameConst::SCREW_RADIUS * 128.0f / 54.0f;

void DressScrew(GameObject* go) {
    auto* screw = go->GetComponent<nGame::nGameComponent::Screw>();
    if (!screw) return;
    // On a child of its own, the screw's first, which its out/in clips turn and a bomb's blast takes.
    GameObject* headGo = GameObject::Create("Head", go);
    headGo->GetTransform()->SetSiblingIndex(0);
    auto* head = headGo->AddComponent<SpriteRenderer>();
    head->size = {HEAD_SIZE, HEAD_SIZE};
    // Above the ropes, chains and swap wires of its layer, which run under the heads they join.
    head->sortingOrder = HEAD_ORDER;
    screw->render = head;
    go->AddComponent<ScrewLook>()->Apply();
}

}  // namespace

std::optional<nGame::nLevel::LevelDef> ReadLevelFile(const std::string& path, const char* program) {
    auto read = nGame::nLevel::LevelLoader::LoadFile(path);
    if (!read.Ok()) {
        std::fprintf(stderr, "%s: cannot read the level '%s'\n", program, path.c_str());
        for (const auto& p : read.problems)
            std::fprintf(stderr, "  %s\n", p.ToString().c_str());
        return std::nullopt;
    }
    return std::move(read.level);
}

const sdl::Outline* BarShapeOutline(const std::string& key) {
    if (const auto* shape = nGame::nLevel::BarShapeCatalogue::Default().Find(key)) return &shape->outline;
    return TestScreenShape(key);
}

void ScrewLook::Apply() {
    auto* screw = GetComponent<nGame::nGameComponent::Screw>();
    SpriteRenderer* head = screw ? screw->render.Get() : nullptr;
    if (!head) return;
    const int colour = ((screw->ScrewId % 10) + 10) % 10, shape = ((screw->screwShape % 4) + 4) % 4;
    std::string key = std::string("screw/screw_") + SHAPES[shape] + "_" + COLOURS[colour];
    if (head->sprite != key) head->sprite = std::move(key);
}

void ScrewLook::LateUpdate() {
    Apply();
}

namespace {

// The HUD's content, where its top and bottom bands are laid out.
Transform* HudContent() {
    nUI::UIIngame* hud = nUI::UIIngame::Instance();
    nUI::nIngame::UILevelLabel* label = hud ? hud->uILevelLabel.Get() : nullptr;
    return label ? label->GetTransform()->Parent() : nullptr;
}

// The lowest (or highest) screen y of the named parts of the HUD's content.
float Edge(Transform* content, std::initializer_list<const char*> names, bool lowest, float start) {
    float edge = start;
    for (const char* name : names) {
        Transform* t = content->Find(name);
        if (!t) continue;
        // Children count too: a booster button stands out of its bar.
        for (RectTransform* r : t->GetGameObject()->GetComponentsInChildren<RectTransform>(false)) {
            Vector3 c[4];
            r->GetWorldCorners(c);
            for (const Vector3& p : c)
                edge = lowest ? std::min(edge, p.y) : std::max(edge, p.y);
        }
    }
    return edge;
}

bool Shown(Transform* content, const char* name) {
    Transform* t = content->Find(name);
    return t && t->GetGameObject()->ActiveSelf();
}

}  // namespace

float BoardCamera::TopShare() const {
    const float height = static_cast<float>(Screen::Height());
    Transform* content = HudContent();
    if (!content || height <= 0) return 0;
    // The side buttons count too: the next box waits beside the box row, under them.
    float lowest = Edge(content, {"BtnSetting", "BtnShop", "BtnReplay", "BtnHome", "LevelLabel"}, true, height);
    if (nUI::UIIngame::Instance()->isTimeCounterLevel) lowest = Edge(content, {"TimeCounter"}, true, lowest);
    return std::clamp((height - lowest) / height + HUD_MARGIN, 0.0f, HUD_MAX_SHARE);
}

float BoardCamera::BottomShare() const {
    const float height = static_cast<float>(Screen::Height());
    Transform* content = HudContent();
    if (!content || height <= 0) return HUD_BOTTOM_SHARE;
    float highest = Edge(content, {"BoosterBar"}, false, 0);
    for (const char* shown : {"BannerBottom", "TxtTutorial"})
        if (Shown(content, shown)) highest = Edge(content, {shown}, false, highest);
    return std::clamp(highest / height + HUD_MARGIN, 0.0f, HUD_MAX_SHARE);
}

void WaitingBoxView::LateUpdate() {
    using nGame::nGameComponent::BoxesParent;
    using nGame::nGameComponent::BoxScrew;
    std::vector<Ref<SpriteRenderer>> waiting;
    if (BoxesParent* parent = BoxesParent::gInstance()) {
        const BoxScrew* current = parent->GetCurrentBox();
        for (BoxScrew* box : parent->GetGameObject()->GetComponentsInChildren<BoxScrew>()) {
            if (box == current || !box->GetGameObject()->ActiveInHierarchy()) continue;
            if (box->GetTransform()->LocalPosition().x >= BoxesParent::preparePos + WAITING_BAND) continue;
            for (SpriteRenderer* sr : box->GetGameObject()->GetComponentsInChildren<SpriteRenderer>())
                if (sr->IsEnabled() || std::find(hidden.begin(), hidden.end(), Ref<SpriteRenderer>(sr)) != hidden.end())
                    waiting.emplace_back(sr);
        }
    }
    // Only what this view hid comes back: a renderer the game turned off stays off.
    for (const Ref<SpriteRenderer>& r : hidden)
        if (SpriteRenderer* sr = r.Get(); sr && std::find(waiting.begin(), waiting.end(), r) == waiting.end())
            sr->SetEnabled(true);
    for (const Ref<SpriteRenderer>& r : waiting)
        if (SpriteRenderer* sr = r.Get()) sr->SetEnabled(false);
    hidden = std::move(waiting);
}

void BoardCamera::Fit() {
    auto* cam = GetComponent<Camera>();
    if (!cam || Screen::Height() <= 0) return;
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // The board is framed between the HUD's top band (the level label, the timer) and the
    // booster bar and the banner at the bottom.
    const float top = TopShare(), bottom = BottomShare();
    const float half = std::max((y1 - y0) / 2 / (1 - bottom - top), (x1 - x0) / 2 / aspect) * 1.08f;
    cam->orthographicSize = half;
    const Vector2 centre{(x0 + x1) / 2, (y0 + y1) / 2 - half * (bottom - top)};
    GetTransform()->SetPosition({centre.x, centre.y, -10});
    if (GameObject* bg = GameObject::Find(BOARD_BACKGROUND))
        if (auto* back = bg->GetComponent<SpriteRenderer>()) {
            bg->GetTransform()->SetPosition({centre.x, centre.y, 0});
            back->size = {cam->orthographicSize * 2 * aspect, cam->orthographicSize * 2};
        }
}

void DressLevel(const nGame::nLevel::BuiltLevel& built) {
    for (GameObject* go : built.screws)
        DressScrew(go);

    // Frame the bars as authored, with the holding row and the boxes above them.
    float x0 = -ROWS_HALF_WIDTH, x1 = ROWS_HALF_WIDTH, y0 = 1e9f, y1 = ROWS_TOP;
    for (GameObject* bar : built.bars)
        if (auto* sr = bar->GetComponent<SpriteRenderer>()) {
            Vector3 c[4];
            sr->WorldCorners(c);
            for (const Vector3& p : c) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
    if (y0 > y1) y0 = -5;
    y0 -= 0.6f;  // room for bars to swing down before they fall out of view

    GameObject* bg = GameObject::Find(BOARD_BACKGROUND);
    if (!bg) {
        bg = GameObject::Create(BOARD_BACKGROUND);
        bg->AddComponent<SpriteRenderer>()->sortingOrder = -1000;
    }
    // A special level plays on its own backdrop; every other level on the board's.
    auto* special = built.root ? built.root->GetComponent<nGame::nLevel::LevelSpecial>() : nullptr;
    auto* back = bg->GetComponent<SpriteRenderer>();
    if (!back) back = bg->AddComponent<SpriteRenderer>();
    back->sprite =
        special && special->backgroundIdx >= 0 ? "bg/special_" + std::to_string(special->backgroundIdx) : "bg/board";
    GameObject* camGo = GameObject::Find("Main Camera");
    if (!camGo) {
        camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<Camera>()->backgroundColor = Color::FromRgba32(0x2E, 0x6F, 0xB0);
    }
    if (!camGo->GetComponent<WaitingBoxView>()) camGo->AddComponent<WaitingBoxView>();
    auto* fit = camGo->GetComponent<BoardCamera>();
    if (!fit) fit = camGo->AddComponent<BoardCamera>();
    fit->x0 = x0, fit->x1 = x1, fit->y0 = y0, fit->y1 = y1;
    fit->Fit();
}

void InstallGameSceneDressing() {
    nUI::nBoot::BootScene::onLevelPlaced = [](GameObject* root) {
        nGame::nLevel::BuiltLevel built;
        built.root = root;
        for (auto* screw : root->GetComponentsInChildren<nGame::nGameComponent::Screw>(true))
            built.screws.push_back(screw->GetGameObject());
        for (auto* bar : root->GetComponentsInChildren<nGame::nGameComponent::Bar>(true))
            built.bars.push_back(bar->GetGameObject());
        DressLevel(built);
    };
}

void BuildLevelScene(const nGame::nLevel::LevelDef& level, const std::string& key) {
    // The saved values the sound switch and the play rules read; the boot scene opens them in the full game.
    if (!nGame::nData::PersistentData::IsInitialized()) nGame::nData::PersistentData::Init();
    nGame::nController::SoundController::Create();
    nGame::nController::Vibration::Init();
    nGame::nController::PlayScene::CreateControllers();
    DressLevel(nGame::nController::PlayScene::PlaceLevel(level, key));
    // The HUD names the level of the file, not the player's saved level (which this scene leaves alone).
    if (int number = LevelNumberOfKey(key); number > 0)
        if (nUI::UIIngame* hud = nUI::UIIngame::Instance())
            if (nUI::nIngame::UILevelLabel* label = hud->uILevelLabel.Get()) {
                label->shownNumber = number;
                label->Refresh();
            }
}

std::string LevelKeyOfFile(const std::string& path) {
    std::string key = path.substr(path.find_last_of('/') + 1);
    if (key.size() > 5 && key.ends_with(".json")) key.resize(key.size() - 5);
    return key;
}

int LevelNumberOfKey(const std::string& key) {
    size_t end = key.size();
    while (end > 0 && key[end - 1] == ' ')
        --end;
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(key[start - 1])))
        --start;
    if (start == end || end - start > 6) return 0;
    return std::stoi(key.substr(start, end - start));
}

void RegisterLevelScene(const nGame::nLevel::LevelDef& level, const std::string& key) {
    SceneManager::RegisterScene(LEVEL_SCENE, [level, key] { BuildLevelScene(level, key); });
}

}  // namespace app
