// The home screen and its strip node as the game scene makes them.
#include <memory>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/anim/Animator.h"
#include "engine/ui/LayoutGroup.h"
#include "game/UI/Button/UiButtonCheat.h"
#include "game/nLocalization/LocalizedTextMeshPro.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nHome/BannerSafeArea.h"
#include "game/nUI/nHome/HomeUIHelper.h"
#include "game/nUI/nHome/LevelProgress.h"
#include "game/nUI/nHome/LevelStripFit.h"
#include "game/nUI/nHome/UIButtonHome.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI {

using engine::GameObject;
using engine::Vector2;
using W = nSetting::PopupWidgets;

namespace {

// Shared by the node's root and its current-level picture; the locked picture is smaller, at 120.
constexpr Vector2 NODE_SIZE{150, 150};
// Sizes the bottom column, its spacer and the banner area at build time. BannerSafeArea later
// resizes from its own bannerHeight, also 150 by default, so the two must change together.
constexpr float BANNER_HEIGHT = 150;
constexpr float MENU_HEIGHT = 220;

// The anchor doubles as the pivot, so the offset runs from a parent's corner or edge to the same
// corner or edge of the object. With anchor {1, 1} and offset {-40, -200}, the right edge is 40
// units in and the top edge 200 units down.
GameObject* Anchored(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 at) {
    GameObject* go = GameObject::CreateUI(name, parent);
    auto* rt = go->GetRectTransform();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = at;
    return go;
}

// Gives a picture that takes taps but does nothing with them; the caller adds UIButton or
// UIButtonHome where a click must act.
GameObject* Button(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 size, Vector2 at) {
    GameObject* go = TemplateParts::Picture(name, parent, sprite, size, at);
    go->GetComponent<engine::Image>()->raycastTarget = true;
    return go;
}

// The menu's slide: "show" moves between the shown and slid-out states; the
// panel's own show and hide triggers are known but change nothing here.
std::shared_ptr<const engine::AnimatorController> MenuController() {
    // Built on the first call and then shared by every home screen, which is why it is handed out
    // as const.
    static std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->parameters = {
            {"show", false, false}, {lib::qvm::PanelUI::SHOW, true, false}, {lib::qvm::PanelUI::HIDE, true, false}};
        c->states = {{"Idle", 0.25f, true, 1, nullptr, {}},
                     {"MenuIn", 0.3f, false, 1, nullptr, {}},
                     {"Shown", 0.25f, true, 1, nullptr, {}},
                     {"MenuOut", 0.3f, false, 1, nullptr, {}}};
        // A slide is left only at its end, so changing "show" midway does not cut it short. If
        // "show" turns false during MenuIn, the slide finishes, Shown is entered, and its
        // condition then leads on to MenuOut.
        c->transitions = {{"Idle", "MenuIn", {{"show", true}}, std::nullopt},
                          {"MenuIn", "Shown", {}, 1.0f},
                          {"Shown", "MenuOut", {{"show", false}}, std::nullopt},
                          {"MenuOut", "Idle", {}, 1.0f}};
        // The machine rests in Idle until "show" is set, which fits the bar being built in its
        // slid-out place.
        c->defaultState = "Idle";
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Builds both faces of a node, current and locked, with the hard tag and the special overlay, and
// hands them to LevelProgress. One template can then stand for a level in different states by
// switching parts instead of being rebuilt.
GameObject* BuildLevelNode(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("LevelProgress", parent);
    root->GetRectTransform()->sizeDelta = NODE_SIZE;
    auto* node = root->AddComponent<nHome::LevelProgress>();

    GameObject* current = GameObject::CreateUI("Current", root);
    current->GetRectTransform()->StretchToParent();
    node->imgCurrent =
        TemplateParts::Picture("Icon", current, "ui/level_node", NODE_SIZE)->GetComponent<engine::Image>();
    node->txtLevel = TemplateParts::Text("TxtLevel", current, 60, {140, 90});
    node->goCurrent = current;

    GameObject* lock = GameObject::CreateUI("Lock", root);
    lock->GetRectTransform()->StretchToParent();
    node->imgLock =
        TemplateParts::Picture("Icon", lock, "ui/level_node_locked", {120, 120})->GetComponent<engine::Image>();
    node->txtLevelLock = TemplateParts::Text("TxtLevel", lock, 48, {120, 80});
    node->goLock = lock;

    GameObject* hard = TemplateParts::Picture("HardTag", root, "ui/level_label_hard", {140, 46}, {0, -62});
    engine::Label* hardText = TemplateParts::Text("Text", hard, 26, {130, 40}, 2);
    auto* hardKey = hardText->GetGameObject()->AddComponent<nLocalization::LocalizedTextMeshPro>();
    // The label is set before the key, so SetKey already has a text to work on.
    hardKey->label = hardText;
    hardKey->SetKey("HARD");
    // Hidden by default, like the special overlay below, so an ordinary level needs neither
    // switched off.
    hard->SetActive(false);
    node->goHardTxt = hard;

    GameObject* special = TemplateParts::Picture("Special", root, "ui/level_label_special", {140, 140});
    TemplateParts::Picture("Star", special, "ui/icon_star", {90, 90});
    special->SetActive(false);
    node->specialLevel = special;
    return root;
}

// Adds one menu entry. Only typeMenu tells the buttons apart in behaviour, as no click listener is
// added here. The x offsets are 340 apart and the buttons 300 wide, which leaves gaps of 40.
void MenuButton(GameObject* bar, const std::string& name, const std::string& icon, const std::string& key,
                nHome::TypeMenu type, float x) {
    GameObject* go = Button(bar, name, "ui/button_blue", {300, 180}, {x, 0});
    TemplateParts::Picture("Icon", go, icon, {96, 96}, {0, 22});
    W::Localized(go, "Text", key, {280, 56}, {0, -52}, 36);
    go->AddComponent<nHome::UIButtonHome>()->typeMenu = type;
}

// The root carries PanelHome and everything visible sits under Content. Hiding the screen switches
// off Content alone, so the panel component's own object stays active and can show it again.
GameObject* BuildHome(GameObject* parent) {
    GameObject* root = GameObject::CreateUI(PanelHome::TEMPLATE, parent);
    root->GetRectTransform()->StretchToParent();
    GameObject* content = GameObject::CreateUI("Content", root);
    content->GetRectTransform()->StretchToParent();
    // The animator and the helper share Content, so they go inactive and active with the visible
    // screen.
    auto* anim = content->AddComponent<engine::Animator>();
    anim->SetController(MenuController());
    content->AddComponent<nHome::HomeUIHelper>();
    // The backdrop takes every tap the buttons don't, so nothing reaches the board behind.
    GameObject* back = TemplateParts::Picture("Background", content, "bg/home", {0, 0});
    // Stretching replaces the zero size given above. The backdrop is also created before the
    // buttons, which must lie over it to get their taps.
    back->GetRectTransform()->StretchToParent();
    back->GetComponent<engine::Image>()->raycastTarget = true;

    GameObject* top = Anchored("TopIcons", content, {0.5f, 1}, {900, 200}, {0, -250});
    auto* topLayout = top->AddComponent<engine::HorizontalLayoutGroup>();
    topLayout->childAlignment = engine::TextAnchor::MiddleCenter;
    // The layout neither resizes nor stretches its children, so icons put in later keep their own
    // sizes and are only placed. The side columns, the strip and the bottom column follow the same
    // rule.
    topLayout->childControlWidth = topLayout->childControlHeight = false;
    topLayout->childForceExpandWidth = topLayout->childForceExpandHeight = false;
    // Hung from the top, below the settings button, so a shorter screen (a wider phone) cannot slide them under it.
    GameObject* left = Anchored("LeftIcons", content, {0, 1}, {190, 900}, {20, -390});
    // The negative x moves the right column inwards, mirroring the left column's inset of 20.
    GameObject* right = Anchored("RightIcons", content, {1, 1}, {190, 900}, {-20, -390});
    for (GameObject* side : {left, right}) {
        auto* layout = side->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 16;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    }

    // The strip is left empty here; its nodes come from the separate LevelProgress template. At
    // full size five nodes need 5 * 150 + 4 * 14 = 806 of the 900 units, while six would need 970.
    GameObject* strip = Anchored("LevelStrip", content, {0.5f, 0.5f}, {900, 200}, {0, 260});
    auto* stripLayout = strip->AddComponent<engine::HorizontalLayoutGroup>();
    stripLayout->spacing = 14;
    stripLayout->childAlignment = engine::TextAnchor::MiddleCenter;
    stripLayout->childControlWidth = stripLayout->childControlHeight = false;
    stripLayout->childForceExpandWidth = stripLayout->childForceExpandHeight = false;
    // The sum is 226. It repeats the side columns' width and inset as plain numbers, so it must be
    // changed along with them.
    strip->AddComponent<nHome::LevelStripFit>()->sideReserve = 20 + 190 + 16;  // a column, its inset and a gap

    GameObject* play = Button(content, "BtnPlay", "ui/button_green", {620, 210}, {0, -160});
    // The label is taken out of the localized component because PanelHome needs the text itself,
    // to colour it to match the button.
    engine::Label* playText = W::Localized(play, "TxtPlay", "PLAY", {560, 170}, {0, 0}, 84)->label.Get();
    GameObject* badge = TemplateParts::Picture("SpecialBadge", play, "ui/level_label_special", {360, 80}, {0, -62});
    W::Localized(badge, "Text", "SPECIAL_LEVEL", {340, 70}, {0, 0}, 34);
    // Off until PanelHome switches it through goSpecialLevel.
    badge->SetActive(false);
    // Its lower edge is 200 + 140 = 340 units below the top, and the side columns start at 390,
    // which leaves 50 units clear.
    GameObject* setting = Anchored("BtnSetting", content, {1, 1}, {140, 140}, {-40, -200});
    setting->AddComponent<engine::Image>()->sprite = "ui/icon_settings";
    // The developer panel's hidden press-and-hold strip, in the top-left corner clear of every button.
    UI::Button::UiButtonCheat::CreateStrip(content, 0, 300);

    // A 370-unit column packed against the bottom edge, with the menu slot above the banner
    // spacer. When the spacer shrinks to 0 the slot drops by 150, so the menu takes the banner's
    // place.
    GameObject* bottom = Anchored("Bottom", content, {0.5f, 0}, {1080, MENU_HEIGHT + BANNER_HEIGHT}, {0, 0});
    auto* column = bottom->AddComponent<engine::VerticalLayoutGroup>();
    column->childAlignment = engine::TextAnchor::LowerCenter;
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    // The layout places the slot, not the bar inside it. That leaves the bar's position free for
    // the slide; as a direct child of the column it would be put back by the layout.
    GameObject* slot = GameObject::CreateUI("MenuSlot", bottom);
    slot->GetRectTransform()->sizeDelta = {1080, MENU_HEIGHT};
    GameObject* menu = GameObject::CreateUI("MenuBar", slot);
    menu->GetRectTransform()->sizeDelta = {1080, MENU_HEIGHT};
    // The slid-out position. With the spacer at full height the bar's top is at 150 + 220 - 420 =
    // -50, just below the bottom edge, and without the spacer it is lower still.
    menu->GetRectTransform()->anchoredPosition = {0, -420};
    auto* menuBack = menu->AddComponent<engine::Image>();
    menuBack->sprite = "ui/panel";
    // The panel picture takes no taps, so those between the buttons go on to the backdrop.
    menuBack->raycastTarget = false;
    MenuButton(menu, "BtnShop", "ui/icon_shop", "SHOP", nHome::TypeMenu::Shop, -340);
    MenuButton(menu, "BtnHome", "ui/icon_home", "HOME", nHome::TypeMenu::Home, 0);
    MenuButton(menu, "BtnCollection", "ui/icon_star", "COLLECTION", nHome::TypeMenu::Collection, 340);
    // An empty rectangle whose height is all that matters: it holds the menu up above the banner.
    GameObject* space = GameObject::CreateUI("BannerSpace", bottom);
    space->GetRectTransform()->sizeDelta = {1080, BANNER_HEIGHT};

    // Kept outside the column and anchored to the same bottom edge, so it covers the spacer's
    // place without being moved by the layout.
    GameObject* banner = Anchored("BannerSafeArea", content, {0.5f, 0}, {1080, BANNER_HEIGHT}, {0, 0});
    GameObject* area = GameObject::CreateUI("AdsBannerArea", banner);
    area->GetRectTransform()->StretchToParent();
    area->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.35f};
    auto* safe = banner->AddComponent<nHome::BannerSafeArea>();
    // Awake's fallback would find the same object, since this is the area's first child; setting
    // it here keeps the link from depending on child order.
    safe->adsBannerArea = area;
    // Only the spacer follows the area's height; the column then moves the menu by itself.
    safe->updateContents.emplace_back(space->GetRectTransform());

    // The whole page is one button: a tap anywhere on it runs OnClickHomeBtn. Its text is empty
    // here and reached through collectionLockText.
    GameObject* lockPage = Button(content, "CollectionLockPage", "ui/popup_frame", {760, 420}, {0, -40});
    engine::Label* lockText = W::Label(lockPage, "Text", "", {680, 300}, {0, 0}, 56);
    lockPage->SetActive(false);

    auto* home = root->AddComponent<PanelHome>();
    home->tfLevelProgress = strip->GetTransform();
    home->collectionLockPage = lockPage;
    home->collectionLockText = lockText;
    home->imgPlayBtn = play->GetComponent<engine::Image>();
    home->txtPlay = playText;
    // The sprites and text colours are parallel lists, so one index must mean the same style in
    // both: 0 is green with white text, 1 red with pale cream, 2 purple with yellow.
    home->playBtnSpr[0] = "ui/button_green";
    home->playBtnSpr[1] = "ui/button_red";
    home->playBtnSpr[2] = "ui/button_purple";
    home->colorTextPlay[0] = engine::Color::White();
    home->colorTextPlay[1] = engine::Color::FromRgba32(0xFF, 0xF0, 0xC8);
    home->colorTextPlay[2] = engine::Color::FromRgba32(0xFF, 0xE6, 0x6E);
    // Hard adds 1 and locked adds 2, so a locked hard level is 1 + 2 = 3. Reordering the list
    // breaks that pattern.
    home->levelIconSpr[0] = "ui/level_node";
    home->levelIconSpr[1] = "ui/level_node_hard";
    home->levelIconSpr[2] = "ui/level_node_locked";
    home->levelIconSpr[3] = "ui/level_node_locked_hard";
    home->goSpecialLevel = badge;
    home->topIconContainer = top->GetTransform();
    home->leftIconContainer = left->GetTransform();
    home->rightIconContainer = right->GetTransform();
    home->menuBar = menu->GetRectTransform();

    // The listeners hold this reference instead of a bare pointer, so a click that comes after the
    // panel is gone does nothing.
    engine::Ref<PanelHome> ref = home;
    // Turns a PanelHome method into a listener. The inner lambda copies both the reference and the
    // method pointer, so it stays valid after this function returns.
    auto onHome = [ref](void (PanelHome::*action)()) {
        return [ref, action] {
            if (ref) (ref.Get()->*action)();
        };
    };
    play->AddComponent<lib::qvm::UIButton>()->onClick.AddListener(onHome(&PanelHome::OnClickPlay));
    setting->AddComponent<lib::qvm::UIButton>()->onClick.AddListener(onHome(&PanelHome::OnClickButtonSetting));
    lockPage->AddComponent<lib::qvm::UIButton>()->onClick.AddListener(onHome(&PanelHome::OnClickHomeBtn));
    // Hidden until the first show, like every registered panel.
    content->SetActive(false);
    return root;
}

}  // namespace

// The node template is registered together with the home screen because the strip is built without
// nodes.
void PanelHome::RegisterTemplates() {
    TemplateParts::RegisterOnce("LevelProgress", BuildLevelNode);
    TemplateParts::RegisterOnce(TEMPLATE, BuildHome);
}

// Registers first, so it works as the first use of the home screen. The result is null if the
// template yields no object, and the caller must allow for that.
PanelHome* PanelHome::Create(GameObject* parent) {
    RegisterTemplates();
    GameObject* go = engine::Templates::Instantiate(TEMPLATE, parent);
    return go ? go->GetComponent<PanelHome>() : nullptr;
}

}  // namespace nUI
