// Mission control's popup, intro, rows, stage pages and tabs, chest bar and home icon as the game scene
// builds them.
#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/nGame/nMissionControl/MissionControlHomeIcon.h"
#include "game/nGame/nMissionControl/MissionControlManager.h"
#include "game/nGame/nMissionControl/MissionControlPopups.h"
#include "game/nGame/nMissionControl/MissionScreens.h"
#include "game/nGame/nMissionControl/MissionStageTabs.h"
#include "game/nUI/TemplateParts.h"
#include "lib/qvm/UIButtonScale.h"
#include "lib/qvm/UIToggleGroup.h"

namespace KRV::MissionControl {

using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::RegisterOnce;
using namespace MissionScreens;

namespace {
// Names under which RegisterTemplates files the builders. Pages, tabs and rows are later asked for
// by these names, so both sides must use the same constants.
constexpr const char* ROW_TEMPLATE = "Missions/ControlRow";
constexpr const char* PAGE_TEMPLATE = "Missions/ControlPage";
constexpr const char* TAB_TEMPLATE = "Missions/StageTab";
constexpr const char* TOOLTIP_TEMPLATE = "Missions/ChestToolTip";

// Positions inside the window are offsets from its centre, so its top edge is at y = 780 and its
// sides at x = -500 and 500.
constexpr Vector2 WINDOW{1000, 1560};
constexpr Vector2 PAGE{940, 800};
constexpr int CHESTS = 3;
// Marks per chest in the bar. The intro draws its stars with a 3 of its own, so a change here
// needs one there too.
constexpr int SLOTS = 3;
// The three stage chests, then the grand chest, across the bar.
constexpr float CHEST_X[CHESTS] = {-345, -125, 95};
// Keeps the 30 unit gap between chests: the third, 190 wide, ends at 95 + 95 = 190, and the grand
// chest, 220 wide, starts at 330 - 110 = 220. Its right edge at 440 mirrors the first chest's left
// edge at -440.
constexpr float GRAND_X = 330;
const char* const CHEST_SPRITE[CHESTS] = {"chests/green", "chests/blue", "chests/purple"};

GameObject* BuildRow(GameObject* parent) {
    // The mark the claim earns stands between the text and the claim button, clear of both in every language.
    constexpr MissionRowLook::Columns COLUMNS{420, MissionRowLook::SIZE.x / 2 - 116};
    constexpr float MARK = 60;
    // Counts leftwards from the claim button's centre: half the button, a gap of 8, then half the
    // mark. The mark's right edge thus stays 8 units clear of the button if either width changes.
    constexpr float MARK_X = COLUMNS.claimX - MissionRowLook::CLAIM_WIDTH / 2 - 8 - MARK / 2;
    MissionRowLook look = MissionRowLook::Build(parent, "MissionRow", COLUMNS);
    GameObject* mark = W::Image(look.root, "PointIcon", "ui/icon_star", {MARK, MARK}, {MARK_X, 0});
    // Opened before the component is added and held until the return, so its fields are filled
    // within the scope. The other builders that add a screen component keep this order.
    engine::ConstructionScope scope;
    auto* row = look.root->AddComponent<UIMissionControlMission>();
    look.Assign(row);
    row->pointIcon = mark->GetComponent<engine::Image>();
    return look.root;
}

GameObject* BuildPage(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("StagePage", parent);
    root->GetRectTransform()->sizeDelta = PAGE;
    GameObject* rows = PageRows(root, PAGE);
    engine::ConstructionScope scope;
    auto* page = root->AddComponent<UIStageInfo>();
    // The page gets the row template's name and a root to put rows under, not the rows themselves,
    // so one page template serves stages with different missions.
    page->rowTemplate = ROW_TEMPLATE;
    page->rowsRoot = rows;
    return root;
}

// An effect that bursts where a mark lands; hidden until played.
GameObject* Fx(GameObject* parent, const std::string& name, const std::string& sprite, float size) {
    GameObject* fx = W::Image(parent, name, sprite, {size, size}, {0, 0});
    // An effect lies over the chest, so as a raycast target it could take the chest's taps while
    // it plays.
    fx->GetComponent<engine::Image>()->raycastTarget = false;
    fx->SetActive(false);
    return fx;
}

UIMissionChest* BuildChest(GameObject* bar, int i) {
    GameObject* root = GameObject::CreateUI("Chest" + std::to_string(i), bar);
    root->GetRectTransform()->sizeDelta = {190, 190};
    root->GetRectTransform()->anchoredPosition = {CHEST_X[i], 30};
    const std::string sprite = CHEST_SPRITE[i];
    // Both pictures lie on the same spot and the chest starts closed. For i = 0 the sprites are
    // chests/green_close and chests/green_open.
    GameObject* close = W::Image(root, "Close", sprite + "_close", {190, 190}, {0, 0});
    GameObject* open = W::Image(root, "Open", sprite + "_open", {190, 190}, {0, 0});
    open->SetActive(false);
    auto* tap = root->AddComponent<lib::qvm::UIButton>();
    root->AddComponent<engine::RaycastBlocker>();
    // The mark slots: a strip under the chest, lit one by one as its missions are claimed.
    GameObject* strip = W::Image(root, "Energies", "ui/progress_back", {176, 56}, {0, -122});
    std::vector<engine::Ref<engine::Image>> slots;
    for (int k = 0; k < SLOTS; ++k) {
        // Gives x = -52, 0 and 52. Marks 42 wide leave gaps of 10 and span 146 of the strip's 176.
        const float x = -52.0f + 52.0f * static_cast<float>(k);
        W::Image(strip, "Empty" + std::to_string(k), "ui/icon_star_empty", {42, 42}, {x, 0});
        // Made after the empty mark at the same place, so it covers that mark once it is lit.
        GameObject* lit = W::Image(strip, "Slot" + std::to_string(k), "ui/icon_star", {42, 42}, {x, 0});
        lit->SetActive(false);
        // Added in order of k, so an index into `energies` is the slot's place from the left.
        slots.emplace_back(lit->GetComponent<engine::Image>());
    }
    GameObject* fxCollect = Fx(root, "FxCollect", "fx/flash_ring", 110);
    GameObject* fxSpark = Fx(root, "FxSpark", "fx/spark", 260);
    engine::ConstructionScope scope;
    auto* chest = root->AddComponent<UIMissionChest>();
    chest->close = close;
    chest->open = open;
    chest->fxCollect = fxCollect;
    chest->fxSpark = fxSpark;
    chest->energies = slots;
    chest->energiesRoot = strip;
    // The listener holds a Ref and not the raw pointer, so a tap that comes after the chest is
    // destroyed does nothing.
    engine::Ref<UIMissionChest> self(chest);
    tap->onClick.AddListener([self] {
        if (UIMissionChest* c = self.Get()) c->OnTap();
    });
    return chest;
}

// `tip` may be null here, to be set on the returned controller later. The chests are listed from
// left to right, in the order of CHEST_X.
UIMissionChestController* BuildChestBar(GameObject* window, float y, UIChestToolTip* tip) {
    GameObject* bar = GameObject::CreateUI("ChestBar", window);
    bar->GetRectTransform()->sizeDelta = {WINDOW.x - 60, 300};
    bar->GetRectTransform()->anchoredPosition = {0, y};
    std::vector<engine::Ref<UIMissionChest>> chests;
    for (int i = 0; i < CHESTS; ++i)
        chests.emplace_back(BuildChest(bar, i));
    // Made before the grand chest so that it lies behind it, showing 15 units on each side (250
    // against 220). It takes no raycasts, so it cannot catch taps near the chest.
    GameObject* area = W::Image(bar, "ClaimArea", "fx/flash_ring", {250, 250}, {GRAND_X, 40});
    area->GetComponent<engine::Image>()->raycastTarget = false;
    GameObject* grand = W::Image(bar, "GrandPrize", "chests/red_premium_close", {220, 220}, {GRAND_X, 40});
    auto* grandTap = grand->AddComponent<lib::qvm::UIButton>();
    DarkKey(bar, "TxtGrand", "MISSION_GRAND_PRIZE", {240, 44}, {GRAND_X, -70}, 30);
    GameObject* claim = W::TextButton(bar, "BtnClaimGrand", "ui/button_green", "CLAIM", {220, 86}, {GRAND_X, -122});
    auto* claimButton = claim->AddComponent<lib::qvm::UIButton>();
    claim->AddComponent<lib::qvm::UIButtonScale>();
    engine::ConstructionScope scope;
    auto* controller = bar->AddComponent<UIMissionChestController>();
    controller->grandPrize = grand;
    controller->missionChests = chests;
    controller->chestToolTip = tip;
    controller->claimArea = area->GetComponent<engine::Image>();
    controller->claimBtn = claim->GetTransform();
    engine::Ref<UIMissionChestController> self(controller);
    // The chest and the button below it answer separately: tapping the chest calls
    // OnTapGrandPrize, while only the button calls OnClaimGrandPrize.
    grandTap->onClick.AddListener([self] {
        if (UIMissionChestController* c = self.Get()) c->OnTapGrandPrize();
    });
    claimButton->onClick.AddListener([self] {
        if (UIMissionChestController* c = self.Get()) c->OnClaimGrandPrize();
    });
    return controller;
}

GameObject* BuildPopup(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("PopupMissionControl", parent);
    GameObject* window = W::Frame(root, WINDOW, "EVENT_MISSION_CONTROL");
    CloseButton<PopupMissionControl>(window, WINDOW, &PopupMissionControl::HHide);
    engine::Label* time = Timer(window, {0, WINDOW.y / 2 - 150});

    // The stage tabs over the sliding pages.
    GameObject* strip = TabStrip(window, {WINDOW.x - 60, 100}, {0, 165});
    // The page spans y = 110 down to -690, just below the tab strip, whose lower edge is at 165 -
    // 50 = 115. Above the strip's top at 215, the chest bar takes 250 to 550, so moving one of
    // them means checking the others.
    engine::RectTransform* container = PageTrack(window, PAGE, {0, -290});
    auto* group = strip->AddComponent<lib::qvm::UIToggleGroup>();

    // The bar is built after the pages so its tooltip and the flying marks draw over them.
    GameObject* tipRoot = GameObject::CreateUI("ToolTipLayer", window);
    tipRoot->GetRectTransform()->StretchToParent();
    // The tooltip does not exist yet, so null is passed and the field is set below, once it has
    // been made.
    UIMissionChestController* bar = BuildChestBar(window, 400, nullptr);
    // Parented to the window, which makes the window the layer where FlyPoint places its marks and
    // Flying counts them.
    GameObject* fly = engine::Templates::Instantiate(MissionControlManager::FLY_TEMPLATE, window);
    UIChestToolTip* tip = MakeChestToolTip(TOOLTIP_TEMPLATE, tipRoot);
    // The layer was created before the bar and the fly item and would be drawn under them. Moving
    // it last puts the tooltip on top.
    tipRoot->GetTransform()->SetAsLastSibling();
    bar->chestToolTip = tip;

    engine::ConstructionScope scope;
    auto* stages = AddStages<UIStageAndMission>(strip, group, container, TAB_TEMPLATE, PAGE_TEMPLATE);
    auto* popup = root->AddComponent<PopupMissionControl>();
    popup->stageController = stages;
    popup->chestController = bar;
    popup->txtTime = time;
    popup->flyItem = fly;
    return root;
}

// The intro's art: the three stage chests with their slots, and the grand chest.
void DrawIntroArt(GameObject* art) {
    for (int i = 0; i < CHESTS; ++i) {
        // Chests stand at x = -275, -125 and 25, edge to edge at 150 wide. Each one's three stars
        // are 45 apart, so the first chest has them at -320, -275 and -230.
        const float x = -275.0f + 150.0f * static_cast<float>(i);
        W::Image(art, "Chest" + std::to_string(i), std::string(CHEST_SPRITE[i]) + "_close", {150, 150}, {x, -40});
        for (int k = 0; k < 3; ++k)
            W::Image(art, "Star" + std::to_string(i) + std::to_string(k), "ui/icon_star", {40, 40},
                     {x - 45 + 45.0f * static_cast<float>(k), 70});
    }
    W::Image(art, "Grand", "chests/red_premium_close", {210, 210}, {260, 10});
}

GameObject* BuildIntro(GameObject* parent) {
    return BuildIntroPopup<PopupMissionControlIntro>(parent, "PopupMissionControlIntro", "EVENT_MISSION_CONTROL",
                                                     "MISSION_CONTROL_INTRO", DrawIntroArt);
}

GameObject* BuildFlyPoint(GameObject* parent) {
    // The star is only a first picture: FlyPoint swaps in the chest's own mark. The object's name
    // matters, as Flying compares it with the model's.
    GameObject* go = W::Image(parent, "FlyPoint", "ui/icon_star", {80, 80}, {0, 0});
    // A mark crosses other controls on its way and must not take their taps.
    go->GetComponent<engine::Image>()->raycastTarget = false;
    return go;
}

GameObject* BuildIcon(GameObject* parent) {
    HomeIconLook look = HomeIconLook::Build(parent, "MissionControlHomeIcon", "ui/icon_star", {110, 110});
    engine::ConstructionScope scope;
    auto* icon = look.root->AddComponent<MissionControlHomeIcon>();
    look.Assign(icon);
    // Shows the star until Refresh finds a current chest and sets that chest's mark.
    icon->icon = look.picture->GetComponent<engine::Image>();
    return look.root;
}
}  // namespace

// May be called repeatedly, from Create and through the popup getters, so it must stay harmless to
// repeat. The parts are listed before the popup, whose builder instantiates FLY_TEMPLATE and
// passes on the tab and page names.
void MissionControlManager::RegisterTemplates() {
    RegisterTabButton(TAB_TEMPLATE);
    RegisterChestToolTip(TOOLTIP_TEMPLATE);
    RegisterOnce(ROW_TEMPLATE, BuildRow);
    RegisterOnce(PAGE_TEMPLATE, BuildPage);
    RegisterOnce(FLY_TEMPLATE, BuildFlyPoint);
    RegisterOnce(POPUP_TEMPLATE, BuildPopup);
    RegisterOnce(INTRO_TEMPLATE, BuildIntro);
    MissionControlHomeIcon::RegisterTemplate();
}

void MissionControlHomeIcon::RegisterTemplate() {
    // Uses the manager's constant, the same name GetHomeIcon and CheckHomeIcon ask for.
    RegisterOnce(MissionControlManager::ICON_TEMPLATE, BuildIcon);
}

}  // namespace KRV::MissionControl
