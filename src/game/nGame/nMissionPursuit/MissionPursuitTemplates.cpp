// Mission pursuit's popup, intro, rows, stage pages and tabs, point bar with its chests and home icon as the
// game scene builds them.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/nGame/nMissionControl/MissionScreens.h"
#include "game/nGame/nMissionControl/MissionStageTabs.h"
#include "game/nGame/nMissionPursuit/MissionPursuitHomeIcon.h"
#include "game/nGame/nMissionPursuit/MissionPursuitManager.h"
#include "game/nGame/nMissionPursuit/MissionPursuitPopups.h"
#include "game/nGame/nMissionPursuit/UIMissionChest.h"
#include "game/nUI/TemplateParts.h"
#include "lib/qvm/UIToggleGroup.h"

namespace KRV::MissionPursuit {

using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::RegisterOnce;
using namespace MissionScreens;

namespace {
constexpr const char* ROW_TEMPLATE = "Missions/PursuitRow";
constexpr const char* PAGE_TEMPLATE = "Missions/PursuitPage";
constexpr const char* TAB_TEMPLATE = "Missions/StageTab";
constexpr const char* TOOLTIP_TEMPLATE = "Missions/ChestToolTip";

// Short enough for a tablet's wider canvas (1440 high at 4:3).
constexpr Vector2 WINDOW{1000, 1400};
// Used both for the page itself and for the track it sits in, so the two sizes stay equal.
constexpr Vector2 PAGE{940, 600};
// Divides the point bar into equal stretches and also counts the chests in the intro's art, whose
// list of sprites must have at least this many entries.
constexpr int CHESTS = 4;
// More objects leave closer together but do not delay the credit: five leave about 0.083 s apart,
// nine would leave 0.05 s apart, and the first still lands after 0.5 s.
constexpr int FLY_ITEMS = 5;
// The point bar: the count on the left, then the bar, each chest standing at the end of its stretch.
constexpr float BAR_X = 40;
constexpr float BAR_WIDTH = 640;
constexpr float CHEST_SCALE = 0.36f;

// Takes the shared mission row look and adds what pursuit needs on top of it: the points the claim
// pays, and a lock.
GameObject* BuildRow(GameObject* parent) {
    MissionRowLook look = MissionRowLook::Build(parent, "MissionRow");
    // The points the claim pays head the claim column; the claim button and the claimed mark sit under them.
    const Vector2 column{MissionRowLook::SIZE.x / 2 - 120, 0};
    const Vector2 below{column.x, -26};
    look.claimGroup->GetRectTransform()->anchoredPosition = below;
    look.completeGroup->GetRectTransform()->anchoredPosition = below;
    GameObject* points = GameObject::CreateUI("PointIcon", look.root);
    points->GetRectTransform()->sizeDelta = {150, 56};
    points->GetRectTransform()->anchoredPosition = {column.x, 52};
    W::Image(points, "Star", "ui/icon_star", {52, 52}, {-34, 0});
    engine::Label* amount = Dark(points, "TxtPoint", {90, 48}, {30, 0}, 36, engine::Label::HorizontalAlign::Left);
    // The lock takes the same spot as the points, so it starts hidden; the row component gets both
    // objects and only one of them should be up at a time.
    GameObject* lock = W::Image(look.root, "LockIcon", "ui/icon_lock", {56, 56}, {column.x, 52});
    lock->SetActive(false);
    engine::ConstructionScope scope;
    auto* row = look.root->AddComponent<UIMissionPursuitMission>();
    look.Assign(row);
    row->pointIcon = points;
    row->txtPoint = amount;
    row->lockIcon = lock;
    return look.root;
}

// No row is made here: the page carries just the row template's name and the object that rows go
// under.
GameObject* BuildPage(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("StagePage", parent);
    root->GetRectTransform()->sizeDelta = PAGE;
    GameObject* rows = PageRows(root, PAGE);
    engine::ConstructionScope scope;
    auto* page = root->AddComponent<UIStageInfo>();
    page->rowTemplate = ROW_TEMPLATE;
    page->rowsRoot = rows;
    return root;
}

UIMissionChest* BuildChest(GameObject* bar, int i) {
    // The bar's left end is 40 - 320 = -280 and a stretch is 640 / 4 = 160, so the chests stand at
    // -120, 40, 200 and 360, the last one on the bar's right end.
    const float x = BAR_X - BAR_WIDTH / 2 + BAR_WIDTH * static_cast<float>(i + 1) / CHESTS;
    GameObject* root = GameObject::CreateUI("Chest" + std::to_string(i), bar);
    root->GetRectTransform()->sizeDelta = {160, 160};
    root->GetRectTransform()->anchoredPosition = {x, 60};
    // A fully transparent image gives the button an area to be tapped; the chest art itself comes
    // later, when UIMissionChest knows the chest's type.
    root->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    auto* tap = root->AddComponent<lib::qvm::UIButton>();
    GameObject* holder = GameObject::CreateUI("ChestPos", root);
    // The scale sits on this holder and not on the root, so the chest prefab put under it shrinks
    // to 0.36 while the tap area keeps its 160 by 160.
    holder->GetTransform()->SetLocalScale({CHEST_SCALE, CHEST_SCALE, 1});
    // The points it needs, under the bar; the claim button takes the tag's place once they are there.
    GameObject* tag = W::Image(bar, "Tag" + std::to_string(i), "ui/toast", {130, 60}, {x, -70});
    engine::Label* need = W::Label(tag, "TxtPointRequire", "", {120, 50}, {0, 2}, 34);
    GameObject* claim = W::TextButton(bar, "BtnClaimChest" + std::to_string(i), "ui/button_green",
                                      "MISSION_PURSUIT_OPEN", {170, 76}, {x, -72});
    auto* claimButton = claim->AddComponent<lib::qvm::UIButton>();
    claim->SetActive(false);
    // Tag, claim button and this mark share one place under the bar, and
    // UIMissionChest::RefreshButtons picks which is up. They are children of the bar, not of the
    // chest's root, so disabling the root alone does not hide them.
    GameObject* done = W::Image(bar, "Collected" + std::to_string(i), "ui/icon_check", {70, 70}, {x, -70});
    done->SetActive(false);
    // The fields are filled while the scope is open because UIMissionChest::Awake hooks its taps
    // through buttonClaim and buttonChest, and skips a button whose ref is still empty.
    engine::ConstructionScope scope;
    auto* chest = root->AddComponent<UIMissionChest>();
    chest->chestPos = holder->GetTransform();
    chest->collected = done;
    chest->buttonClaim = claimButton;
    chest->buttonChest = tap;
    chest->txtPointRequire = need;
    return chest;
}

// Builds the bar, its count and its chests, all but the tooltip: the caller sets chestToolTip
// afterwards, since that layer has to be made after the pages.
UIMissionChestController* BuildPointBar(GameObject* window, float y) {
    GameObject* bar = GameObject::CreateUI("PointBar", window);
    bar->GetRectTransform()->sizeDelta = {WINDOW.x - 60, 300};
    bar->GetRectTransform()->anchoredPosition = {0, y};
    nUI::nWidget::CustomSlider* slider = W::ProgressBar(bar, "Bar", {BAR_WIDTH, 46}, {BAR_X, 0});
    // Centred 90 left of the bar's left end, at x = -370. It is also where the claimed points
    // land, as FlyPoint passes the controller's pointIcon to PointFly.
    GameObject* point = W::Image(bar, "PointIcon", "ui/icon_star", {110, 110}, {BAR_X - BAR_WIDTH / 2 - 90, 8});
    engine::Label* count = W::Label(point, "TxtPoint", "0", {150, 50}, {0, -66}, 40);
    std::vector<engine::Ref<UIMissionChest>> chests;
    // Chests are added from left to right, so a chest's index in the controller's list is also its
    // place on the bar.
    for (int i = 0; i < CHESTS; ++i)
        chests.emplace_back(BuildChest(bar, i));
    engine::ConstructionScope scope;
    auto* controller = bar->AddComponent<UIMissionChestController>();
    controller->missionChests = chests;
    controller->slider = slider;
    controller->txtPoint = count;
    controller->pointIcon = point->GetTransform();
    return controller;
}

// Creation order matters here: the tooltip layer and the fly objects come after the page track, so
// they draw above it. The components are added last, once every object they refer to exists.
GameObject* BuildPopup(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("PopupMissionPursuit", parent);
    GameObject* window = W::Frame(root, WINDOW, "EVENT_MISSION_PURSUIT");
    CloseButton<PopupMissionPursuit>(window, WINDOW, &PopupMissionPursuit::HHide);
    engine::Label* time = Timer(window, {0, WINDOW.y / 2 - 150});
    UIMissionChestController* bar = BuildPointBar(window, 340);

    // Four stages: the strip is drawn a little smaller so every tab fits the window; its own width holds
    // all four, so the row stays centred instead of spilling to the right.
    constexpr float STRIP_SCALE = 0.82f;
    // The width is divided by the scale to cancel it: 960 / 0.82 is about 1171 in the strip's own
    // units, which shows as 960 in the window and leaves 20 on each side.
    GameObject* strip = TabStrip(window, {(WINDOW.x - 40) / STRIP_SCALE, 100}, {0, 100});
    strip->GetTransform()->SetLocalScale({STRIP_SCALE, STRIP_SCALE, 1});
    engine::RectTransform* container = PageTrack(window, PAGE, {0, -270});
    auto* group = strip->AddComponent<lib::qvm::UIToggleGroup>();

    // The tooltip and the flying points draw over the pages.
    GameObject* tipRoot = GameObject::CreateUI("ToolTipLayer", window);
    tipRoot->GetRectTransform()->StretchToParent();
    UIChestToolTip* tip = MakeChestToolTip(TOOLTIP_TEMPLATE, tipRoot);
    bar->chestToolTip = tip;
    std::vector<engine::Ref<GameObject>> fly;
    for (int k = 0; k < FLY_ITEMS; ++k) {
        GameObject* item = W::Image(window, "FlyPoint" + std::to_string(k), "ui/icon_star", {76, 76}, {0, 0});
        // A star crossing the window must not catch taps meant for the rows, tabs or chests below
        // it.
        item->GetComponent<engine::Image>()->raycastTarget = false;
        fly.emplace_back(item);
    }

    engine::ConstructionScope scope;
    // Tabs and pages are passed by template name, so both names must be registered by the time
    // they are instantiated.
    auto* stages = AddStages<UIStageAndMission>(strip, group, container, TAB_TEMPLATE, PAGE_TEMPLATE);
    auto* popup = root->AddComponent<PopupMissionPursuit>();
    popup->stageController = stages;
    popup->chestController = bar;
    popup->txtTime = time;
    // Without these the popup still works: PointFly then credits the bar at once instead of after
    // a flight.
    popup->flyItems = fly;
    return root;
}

// The intro's art: the point bar with its chests, as the missions popup shows it.
void DrawIntroArt(GameObject* art) {
    // The bar runs from -230 to 290, and the chests below step by 520 / 4 = 130, which puts them
    // at -100, 30, 160 and 290 with the last on the bar's right end, like the real one.
    W::Image(art, "Bar", "ui/progress_back", {520, 40}, {30, -90});
    W::Image(art, "Star", "ui/icon_star", {100, 100}, {-300, -80});
    const char* const chests[] = {"chests/wood_close", "chests/green_close", "chests/blue_close",
                                  "chests/red_premium_close"};
    for (int i = 0; i < CHESTS; ++i)
        W::Image(art, "Chest" + std::to_string(i), chests[i], {120, 120}, {-230.0f + 130.0f * (i + 1), 10});
}

// The frame comes from the builder shared with other missions; only the popup type, the texts and
// the art callback are pursuit's own.
GameObject* BuildIntro(GameObject* parent) {
    return BuildIntroPopup<PopupMissionPursuitIntro>(parent, "PopupMissionPursuitIntro", "EVENT_MISSION_PURSUIT",
                                                     "MISSION_PURSUIT_INTRO", DrawIntroArt);
}

// The chest sprite is fixed art for the icon and does not follow the chest the player is working
// towards.
GameObject* BuildIcon(GameObject* parent) {
    HomeIconLook look = HomeIconLook::Build(parent, "MissionPursuitHomeIcon", "chests/blue_close", {120, 120});
    engine::ConstructionScope scope;
    look.Assign(look.root->AddComponent<MissionPursuitHomeIcon>());
    return look.root;
}
}  // namespace

// The builders refer to each other by name: the popup names the tab, page and tooltip templates,
// and the page names the row. A new template used by one of them has to be registered here too.
void MissionPursuitManager::RegisterTemplates() {
    RegisterTabButton(TAB_TEMPLATE);
    RegisterChestToolTip(TOOLTIP_TEMPLATE);
    RegisterOnce(ROW_TEMPLATE, BuildRow);
    RegisterOnce(PAGE_TEMPLATE, BuildPage);
    RegisterOnce(POPUP_TEMPLATE, BuildPopup);
    RegisterOnce(INTRO_TEMPLATE, BuildIntro);
    MissionPursuitHomeIcon::RegisterTemplate();
}

// The name belongs to the manager while the builder is local to these templates, so this is the
// link that lets the icon be made by name.
void MissionPursuitHomeIcon::RegisterTemplate() {
    RegisterOnce(MissionPursuitManager::ICON_TEMPLATE, BuildIcon);
}

}  // namespace KRV::MissionPursuit
