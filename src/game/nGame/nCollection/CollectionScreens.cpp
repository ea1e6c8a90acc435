// The card collection's screens, built from code in the game's popup look.
#include "game/nGame/nCollection/CollectionScreens.h"

#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/nGame/nCollection/PanelCollection.h"
#include "game/nGame/nCollection/PopupCollectionInfo.h"
#include "game/nGame/nCollection/PopupCollectionIntro.h"
#include "game/nGame/nCollection/PopupCollectionStarChests.h"
#include "game/nGame/nCollection/PopupCompleteCollectionSet.h"
#include "game/nGame/nCollection/PopupShowCardInfo.h"
#include "game/nGame/nCollection/UICollectionCard.h"
#include "game/nGame/nCollection/UICollectionReward.h"
#include "game/nGame/nCollection/UICollectionSetInfo.h"
#include "game/nGame/nCollection/UICollectionSetPage.h"
#include "game/nGame/nCollection/UICollectionStarChest.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace KRV::Collection {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using nGame::nConfig::RewardDefinition;
using nGame::nConfig::TypeReward;
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;
using W = nUI::nSetting::PopupWidgets;

namespace {

// Keys local to this file. A builder and the code that instantiates its result meet through the
// same key, and the tooltip also hands TOOLTIP_REWARD_TEMPLATE on by name, so a key must not be
// replaced by a literal in one place.
constexpr const char* ROW_TEMPLATE = "Collection/SetRow";
constexpr const char* PAGE_TEMPLATE = "Collection/SetPage";
constexpr const char* TOOLTIP_TEMPLATE = "Collection/ChestToolTip";
constexpr const char* TOOLTIP_REWARD_TEMPLATE = "Collection/TooltipReward";

const Color INK{0.16f, 0.22f, 0.42f, 1};
const Color ROW_BACK{0.93f, 0.95f, 1.0f, 1};
const Color PRIZE_BACK{1.0f, 0.93f, 0.70f, 1};

// Children are placed from their parent's centre, so half of a size is an edge: the panel's top is
// at y 860, a row's left edge at x -450. Changing a size moves what is derived from it, but not
// the positions written as plain numbers.
constexpr Vector2 PANEL{1000, 1720};
constexpr Vector2 ROW{900, 150};
constexpr Vector2 PAGE{1000, 1560};

// A reward icon with its amount beneath.
UICollectionReward* Reward(GameObject* parent, const std::string& name, Vector2 at, float iconSize, float fontSize = 34,
                           const std::string& sprite = "") {
    // The returned component sits on an object as large as the icon, with icon and amount as
    // children. The amount straddles the icon's lower edge: for a 96 icon and font 34 its centre
    // is at -48 + 8.5 = -39.5. The text starts empty, and its box is 80 wider than the icon so
    // that longer amounts fit.
    GameObject* go = GameObject::CreateUI(name, parent);
    go->GetRectTransform()->anchoredPosition = at;
    go->GetRectTransform()->sizeDelta = {iconSize, iconSize};
    auto* view = go->AddComponent<UICollectionReward>();
    view->icon = W::AddImage(GameObject::CreateUI("Icon", go), sprite, {iconSize, iconSize}, {0, 0});
    view->imgItemInfo.sprite = sprite;
    view->amount =
        W::Label(go, "TxtAmount", "", {iconSize + 80, fontSize + 10}, {0, -iconSize / 2 + fontSize / 4}, fontSize);
    return view;
}

// The time left: a clock on a dark strip, and its label.
engine::Label* Timer(GameObject* window, float y) {
    // Hands back the label alone, for the owner to write the time into; the strip and clock need
    // no further handling. The label sits 30 right of centre to make room for the clock at -160.
    GameObject* timer = W::Image(window, "Timer", "ui/toast", {420, 84}, {0, y});
    W::Image(timer, "Clock", "ui/icon_timer", {64, 64}, {-160, 2});
    return W::Label(timer, "TxtTime", "", {300, 70}, {30, 2}, 42);
}

// P is the screen's component type and must have an OnClickClose method. The button's centre is 70
// in from the top right corner: for the 1000 by 1720 panel that is (430, 790), which leaves 10
// between the 120-wide button and the window's edges.
template <typename P>
GameObject* CloseButton(GameObject* window, Vector2 size) {
    GameObject* go = W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
    W::OnClick(go, &P::OnClickClose);
    return go;
}

// A reward tooltip: a bubble with a row of rewards and an arrow on the side facing what was pressed.
void RegisterToolTip() {
    RegisterOnce(TOOLTIP_REWARD_TEMPLATE, [](GameObject* parent) {
        UICollectionReward* view = Reward(parent, "TooltipReward", {0, 0}, 90, 32);
        view->GetGameObject()->AddComponent<engine::LayoutElement>()->preferredWidth = 130;
        return view->GetGameObject();
    });
    RegisterOnce(TOOLTIP_TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("ChestToolTip", parent);
        // The root is a tiny anchor without a picture of its own. Bubble and arrows hang from it,
        // so they move together and share its CanvasGroup.
        root->GetRectTransform()->sizeDelta = {10, 10};
        auto* group = root->AddComponent<engine::CanvasGroup>();
        GameObject* bubble = W::Image(root, "Content", "ui/tooltip", {420, 170}, {0, 0});
        auto* layout = bubble->AddComponent<engine::HorizontalLayoutGroup>();
        layout->padding = {30, 30, 30, 40};
        layout->spacing = 10;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        // The layout leaves the rewards at their own size and the fitter widens the bubble around
        // them. Just the horizontal fit is set, so the height stays at 170 however many rewards
        // are listed.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        auto* fitter = bubble->AddComponent<engine::ContentSizeFitter>();
        fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        GameObject* down = Picture("ArrowDown", root, "ui/tooltip_arrow", {60, 40});
        GameObject* up = Picture("ArrowUp", root, "ui/tooltip_arrow", {60, 40});
        // One sprite serves three directions. It points down as drawn, a negative y scale turns it
        // up, and a quarter turn counter-clockwise makes it point right.
        up->GetTransform()->SetLocalScale({1, -1, 1});
        GameObject* right = Picture("ArrowRight", root, "ui/tooltip_arrow", {60, 40});
        right->GetTransform()->SetLocalEulerAngles({0, 0, 90});
        // The scope is opened before the component is added and lives until the builder returns,
        // so the component's references are assigned while it is still open. Keep it ahead of
        // AddComponent here and in the other builders.
        engine::ConstructionScope scope;
        auto* tip = root->AddComponent<UIChestToolTip>();
        tip->canvasGroup = group;
        tip->content = bubble->GetRectTransform();
        tip->itemContainer = bubble;
        tip->itemTemplate = TOOLTIP_REWARD_TEMPLATE;
        tip->downArrow = down->GetRectTransform();
        tip->upArrow = up->GetRectTransform();
        tip->rightArrow = right->GetRectTransform();
        tip->offsetX = 260;
        tip->offsetY = 150;
        return root;
    });
}

// Makes a separate tooltip for the screen that asks. The result is null when the template cannot
// be instantiated, and both callers store it unchecked, so code that uses their tooltip field has
// to allow for null.
UIChestToolTip* ToolTip(GameObject* parent) {
    GameObject* go = engine::Templates::Instantiate(TOOLTIP_TEMPLATE, parent);
    return go ? go->GetComponent<UIChestToolTip>() : nullptr;
}

void RegisterSetRow() {
    RegisterOnce(ROW_TEMPLATE, [](GameObject* parent) {
        GameObject* root = W::Image(parent, "SetRow", "ui/panel", ROW, {0, 0});
        root->GetComponent<engine::Image>()->color = ROW_BACK;
        engine::ConstructionScope scope;
        auto* row = root->AddComponent<UICollectionSetInfo>();
        // Places on the left half are counted from the row's left edge, here -450. The icon's
        // centre is at -450 + 86 = -364, so with its width of 124 it starts 24 inside the row.
        const float left = -ROW.x / 2;
        row->icon = W::AddImage(GameObject::CreateUI("Icon", root), "", {124, 124}, {left + 86, 0});
        row->txtName =
            W::DarkLabel(root, "TxtName", {380, 56}, {left + 370, 32}, 40, engine::Label::HorizontalAlign::Left);
        // ProgressBar returns the bar and hands its text label back through the pointer. The label
        // is therefore copied into the row after that call, not before; the panel, page and
        // set-complete builders use the same pattern.
        engine::Label* progress = nullptr;
        row->slider = W::ProgressBar(root, "Slider", {380, 44}, {left + 370, -32}, &progress);
        row->txtProgress = progress;
        // Shares the bar's line: the bar runs from x -270 to 110 and the tick is centred at -220.
        // Being added later, it is drawn over the bar.
        row->tick = W::Image(root, "Tick", "ui/icon_check", {76, 76}, {left + 230, -30});
        row->reward = Reward(root, "Reward", {ROW.x / 2 - 110, 12}, 96, 32);
        // The count is a child of the dot, so switching notiGO off hides both.
        GameObject* noti = W::Image(root, "Noti", "ui/notice_dot", {60, 60}, {left + 134, 48});
        row->notiGO = noti;
        row->txtNoti = W::Label(noti, "TxtNoti", "", {56, 44}, {0, 2}, 32);
        // The listener keeps a Ref instead of the raw pointer, so a click that comes after the row
        // is gone finds null and does nothing.
        engine::Ref<UICollectionSetInfo> self(row);
        root->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([self] {
            if (UICollectionSetInfo* r = self.Get()) r->OnClick();
        });
        return root;
    });
}

void RegisterPanel() {
    RegisterOnce(PanelCollection::TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PanelCollection", parent);
        GameObject* window = W::Frame(root, PANEL, "COLLECTION");
        engine::ConstructionScope scope;
        auto* panel = root->AddComponent<PanelCollection>();
        CloseButton<PanelCollection>(window, PANEL);

        panel->txtTime = Timer(window, PANEL.y / 2 - 150);

        // The grand prize: the chest (its tooltip lists the prize), the three amounts and the bar.
        GameObject* prize = W::Image(window, "GrandPrize", "ui/panel", {920, 300}, {0, 520});
        prize->GetComponent<engine::Image>()->color = PRIZE_BACK;
        W::Localized(prize, "TxtGrand", "COLLECTION_GRAND_PRIZE", {600, 60}, {80, 110}, 44)->label->color = INK;
        // The chest picture has two roles: it is the button that opens the tooltip, and its
        // transform is kept as grandChest.
        GameObject* chest = W::Image(prize, "BtnGrandChest", "chests/red_premium_close", {200, 200}, {-330, 0});
        W::OnClick(chest, &PanelCollection::ShowToolTip);
        panel->grandChest = chest->GetTransform();
        // The order here fixes the index in grandPrizes and the names Prize0 to Prize2. The places
        // are 180 apart and centred on x 110, the same centre as the bar beneath, so a fourth
        // prize would need new positions.
        const struct {
            TypeReward type;
            float x;
        } prizes[] = {{TypeReward::heart_unlimited, -70}, {TypeReward::coin, 110}, {TypeReward::drill, 290}};
        for (const auto& p : prizes) {
            // The amount of 1 just completes a definition for the icon lookup. It is not shown,
            // since the amount label starts empty.
            const std::string icon = nGame::nConfig::RewardDefinitionExtension::GetIcon(RewardDefinition{p.type, 1});
            panel->grandPrizes.emplace_back(
                Reward(prize, "Prize" + std::to_string(panel->grandPrizes.size()), {p.x, 20}, 96, 34, icon));
        }
        engine::Label* grandText = nullptr;
        panel->grandSlider = W::ProgressBar(prize, "GrandSlider", {560, 50}, {110, -95}, &grandText);
        panel->txtGrandSlider = grandText;

        // The stars spent on chests.
        GameObject* stars =
            W::TextButton(window, "BtnStarChest", "ui/button_purple", "COLLECTION_STAR_CHESTS", {600, 110}, {0, 300});
        W::OnClick(stars, &PanelCollection::OpenStarChest);
        W::Image(stars, "Star", "ui/icon_star", {84, 84}, {-300, 6});
        // A child of the button, close to its right end at x 300, so it moves and hides together
        // with the button.
        panel->notiStarChest = W::Image(stars, "Notice", "ui/notice_dot", {56, 56}, {285, 40});

        // The sets, in a list that scrolls.
        constexpr float TOP = 220, BOTTOM = -PANEL.y / 2 + 40;
        // The list fills the window from y 220 down to -860 + 40 = -820, which gives a height of
        // 1040 centred on -300. The star button above ends at 300 - 55 = 245, so 25 stays free
        // between them. Move TOP if that button moves.
        GameObject* viewGo = GameObject::CreateUI("SetList", window);
        viewGo->GetRectTransform()->sizeDelta = {ROW.x + 40, TOP - BOTTOM};
        viewGo->GetRectTransform()->anchoredPosition = {0, (TOP + BOTTOM) / 2};
        // The mask takes its shape from the Image on the same object, so that Image has to stay.
        // Turning the mask graphic off keeps the Image itself from being drawn while rows are
        // still cut off at its edges.
        viewGo->AddComponent<engine::Mask>()->showMaskGraphic = false;
        viewGo->AddComponent<engine::Image>();
        GameObject* contentGo = GameObject::CreateUI("Sets", viewGo);
        engine::RectTransform* content = contentGo->GetRectTransform();
        // Anchors and pivot at the top centre make the content grow downwards from the top of the
        // view. Its height starts at 0 because the fitter below works it out from the rows.
        content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
        content->sizeDelta = {ROW.x, 0};
        auto* layout = contentGo->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = 14;
        layout->padding.top = 10;
        // Extra space after the last row, which lets that row scroll up by this much from the
        // bottom edge of the view.
        layout->padding.bottom = PanelCollection::PADDING_ADS;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        // Rows keep their own 900 by 150, and the fitter adds up the height. Three active rows
        // need 10 + 3 * 150 + 2 * 14 = 488, plus the bottom padding.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        contentGo->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* scroll = viewGo->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        // Clamped stops the list dead at either end, without pulling past it and springing back.
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        panel->setContainer = layout;
        // One row is made here and becomes the first entry of sets. It starts inactive so that no
        // blank row is seen. If the row template cannot be instantiated, sets stays empty.
        if (GameObject* first = engine::Templates::Instantiate(ROW_TEMPLATE, contentGo)) {
            first->SetActive(false);
            panel->sets.emplace_back(first->GetComponent<UICollectionSetInfo>());
        }
        // Created after the prize and the list, so that the bubble is drawn above them.
        panel->tooltip = ToolTip(window);
        return root;
    });
}

// One page: the set's frame, title and close button, places for nine cards (a shorter set lays its own out
// larger), the bar and the reward.
void RegisterPage() {
    RegisterOnce(PAGE_TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("SetPage", parent);
        root->GetRectTransform()->sizeDelta = PAGE;
        engine::ConstructionScope scope;
        auto* page = root->AddComponent<UICollectionSetPage>();
        GameObject* frame = W::Image(root, "Frame", "collection/set_frame", PAGE, {0, 0});
        page->popup = frame->GetComponent<engine::Image>();
        page->txtTitle = W::Label(frame, "TxtTitle", "", {PAGE.x - 240, 80}, {0, PAGE.y / 2 - 60}, 58);
        // Not built with CloseButton: a page has no listener attached here. It keeps the button
        // and its image instead, so that a click handler and another picture can be set from
        // outside this builder.
        GameObject* close =
            W::Image(frame, "BtnClose", "ui/icon_close", {120, 120}, {PAGE.x / 2 - 70, PAGE.y / 2 - 70});
        page->btnCloseImage = close->GetComponent<engine::Image>();
        page->btnClose = close->AddComponent<lib::qvm::UIButton>();
        GameObject* grid = GameObject::CreateUI("Cards", frame);
        grid->GetRectTransform()->anchoredPosition = {0, 45};
        // Cards start in the places of a full set of nine, which is what the 9 passed to CardPlace
        // asks for. A card that cannot be instantiated is skipped, so loop over cards by its size
        // and do not count on nine.
        for (int i = 0; i < 9; ++i) {
            GameObject* card = engine::Templates::Instantiate(UICollectionCard::TEMPLATE, grid);
            if (!card) continue;
            card->GetRectTransform()->anchoredPosition = UICollectionSetPage::CardPlace(i, 9).at;
            page->cards.emplace_back(card->GetComponent<UICollectionCard>());
        }
        engine::Label* progress = nullptr;
        // Shifted left to leave room for the reward. The bar covers x -390 to 170, and the
        // 100-wide reward is centred at 500 - 170 = 330, so it begins at 280.
        page->slider = W::ProgressBar(frame, "Slider", {560, 54}, {-110, -PAGE.y / 2 + 125}, &progress);
        page->txtProgress = progress;
        page->reward = Reward(frame, "Reward", {PAGE.x / 2 - 170, -PAGE.y / 2 + 140}, 100, 34);
        return root;
    });
}

void RegisterPages() {
    RegisterOnce(PopupCollectionInfo::TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PopupCollectionInfo", parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();
        // The stretched image darkens the game behind the popup to a quarter of its brightness.
        content->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0.75f};
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupCollectionInfo>();
        // The view is a page wide; the strip moves inside it and pages outside it are cut off.
        GameObject* viewGo = GameObject::CreateUI("Pages", content);
        // With a height of 1560 and a centre at 90, the view ends at y -690. The arrows below are
        // centred on -790 and reach up to -735, so they stay clear of the pages.
        viewGo->GetRectTransform()->sizeDelta = {1080, PAGE.y};
        viewGo->GetRectTransform()->anchoredPosition = {0, 90};
        viewGo->AddComponent<engine::Mask>()->showMaskGraphic = false;
        viewGo->AddComponent<engine::Image>();
        GameObject* strip = GameObject::CreateUI("Strip", viewGo);
        auto* view = viewGo->AddComponent<lib::qvm::UIInfinityScrollView>();
        view->content = strip->GetRectTransform();
        // The number of pages built depends on ITEM_COUNT, not on how many sets there are. Code
        // that goes from a set to a page must not use the set's number as an index into items.
        for (int i = 0; i < lib::qvm::UIInfinityScrollView::ITEM_COUNT; ++i)
            if (GameObject* page = engine::Templates::Instantiate(PAGE_TEMPLATE, strip))
                view->items.emplace_back(page->GetComponent<UICollectionSetPage>());
        popup->scrollView = view;
        GameObject* prev = W::Image(content, "BtnPrev", "ui/icon_play", {110, 110}, {-260, -790});
        // The icon points right, as the next button uses it; the negative x scale mirrors it for
        // going back.
        prev->GetTransform()->SetLocalScale({-1, 1, 1});
        GameObject* next = W::Image(content, "BtnNext", "ui/icon_play", {110, 110}, {260, -790});
        // Both arrow listeners share this Ref and test it first, so a tap after the view is gone
        // has no effect.
        engine::Ref<lib::qvm::UIInfinityScrollView> v(view);
        prev->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([v] {
            if (v) v->ToLeft();
        });
        next->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([v] {
            if (v) v->ToRight();
        });
        GameObject* label = W::Image(content, "Page", "ui/toast", {260, 90}, {0, -790});
        popup->txtPage = W::Label(label, "TxtPage", "", {240, 70}, {0, 2}, 48);
        return root;
    });
}

void RegisterCardInfo() {
    RegisterOnce(PopupShowCardInfo::TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PopupShowCardInfo", parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();
        // Besides darkening the screen, this full-size image is the surface that receives the
        // closing tap.
        content->AddComponent<engine::Image>()->color = Color{0, 0, 0, 0.7f};
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupShowCardInfo>();
        // A tap anywhere sends the card back.
        W::OnClick(content, &PopupShowCardInfo::HHide);
        content->SetName("Content");
        GameObject* cards = GameObject::CreateUI("CardContainer", content);
        cards->GetRectTransform()->StretchToParent();
        // This object has no picture. It marks a place, 120 above the centre and at 1.9 times the
        // size, kept apart from the container so the popup can refer to it as cardDemo.
        GameObject* demo = GameObject::CreateUI("CardDemo", content);
        demo->GetRectTransform()->anchoredPosition = {0, 120};
        demo->GetTransform()->SetLocalScale({1.9f, 1.9f, 1});
        popup->cardContainer = cards;
        popup->cardDemo = demo->GetRectTransform();
        auto* hint = W::Localized(content, "TapToContinue", "TAP_TO_CONTINUE", {900, 90}, {0, -720}, 54);
        popup->tapToContinue = hint->GetGameObject();
        return root;
    });
}

void RegisterIntro() {
    RegisterOnce(PopupCollectionIntro::TEMPLATE, [](GameObject* parent) {
        constexpr Vector2 SIZE{900, 1240};
        GameObject* root = GameObject::CreateUI("PopupCollectionIntro", parent);
        GameObject* window = W::Frame(root, SIZE, "COLLECTION_INTRO_TITLE");
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupCollectionIntro>();
        CloseButton<PopupCollectionIntro>(window, SIZE);
        Picture("Glow", window, "collection/pack_glow", {620, 620}, {0, 240});
        // Runs twice, for i = -1 and i = 1. The left card is at x -190 turned by +14 degrees and
        // the right one at 190 turned by -14, so their tops lean outwards. The pack is added
        // afterwards and covers their inner edges.
        for (int i = -1; i <= 1; i += 2) {
            GameObject* card = Picture("Card", window, "collection/card_back", {200, 276}, {i * 190.0f, 220});
            card->GetTransform()->SetLocalEulerAngles({0, 0, -i * 14.0f});
        }
        Picture("Pack", window, "rewards/card_pack_3_big", {400, 400}, {0, 240});
        auto* desc = W::Localized(window, "TxtDescription", "COLLECTION_INTRO_DESC", {780, 170}, {0, -110}, 42);
        desc->label->color = INK;
        desc->label->outlineWidth = 0;
        popup->txtTimeCounter = Timer(window, -290);
        // "BtnPlay": the name the players of intros look for.
        GameObject* start = W::TextButton(window, "BtnPlay", "ui/button_green", "START", {440, 130}, {0, -460});
        W::OnClick(start, &PopupCollectionIntro::OnClickStart);
        return root;
    });
}

void RegisterSetComplete() {
    RegisterOnce(PopupCompleteCollectionSet::TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PopupCompleteCollectionSet", parent);
        root->GetRectTransform()->StretchToParent();
        GameObject* content = GameObject::CreateUI("Content", root);
        content->GetRectTransform()->StretchToParent();
        content->AddComponent<engine::Image>()->color = Color{0.05f, 0.04f, 0.12f, 0.88f};
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupCompleteCollectionSet>();
        popup->txtComplete =
            W::Localized(content, "TxtComplete", "COLLECTION_SET_COMPLETE", {960, 130}, {0, 640}, 84)->GetGameObject();
        // Added before the set icon so that the sparks appear behind it; the flash further down
        // precedes the bar for the same reason.
        popup->vfx1 = Picture("SparkFX", content, "fx/spark", {620, 620}, {0, 330});
        popup->setIcon = W::AddImage(GameObject::CreateUI("SetIcon", content), "", {380, 380}, {0, 330});
        popup->tick = W::Image(content, "Tick", "ui/icon_check", {150, 150}, {150, 200});
        popup->vfx0 = Picture("FlashFX", content, "fx/flash_ring", {360, 360}, {0, 40});
        engine::Label* progress = nullptr;
        popup->slider = W::ProgressBar(content, "Slider", {620, 64}, {0, 40}, &progress);
        // ProgressBar supplies a text label, but this popup shows the bar without numbers. The
        // label is used here without a test, so this relies on ProgressBar having filled the
        // pointer.
        progress->GetGameObject()->SetActive(false);
        // A child of the bar, so it moves and hides with it. The bar ends at x 310 and the
        // 100-wide reward is centred at 360, so it starts exactly at that end. Reward2 is a
        // separate, larger view placed on the screen itself.
        popup->reward1 = Reward(popup->slider->GetGameObject(), "Reward", {360, 10}, 100, 30);
        popup->txtYourReward =
            W::Localized(content, "TxtYourReward", "COLLECTION_YOUR_REWARD", {800, 90}, {0, -150}, 60)->GetGameObject();
        popup->reward2 = Reward(content, "Reward2", {0, -340}, 200, 52);
        popup->tapToClaim =
            W::Localized(content, "TxtTapToClaim", "TAP_TO_CLAIM", {900, 90}, {0, -620}, 54)->GetGameObject();
        // The claim: the whole screen, once everything has shown.
        GameObject* claim = GameObject::CreateUI("BtnClaim", content);
        claim->GetRectTransform()->StretchToParent();
        claim->AddComponent<engine::RaycastBlocker>();
        W::OnClick(claim, &PopupCompleteCollectionSet::HHide);
        popup->close = claim;
        return root;
    });
}

void RegisterStarChests() {
    RegisterOnce(PopupCollectionStarChests::TEMPLATE, [](GameObject* parent) {
        constexpr Vector2 SIZE{960, 1360};
        GameObject* root = GameObject::CreateUI("PopupCollectionStarChests", parent);
        GameObject* window = W::Frame(root, SIZE, "COLLECTION_STAR_CHESTS");
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupCollectionStarChests>();
        CloseButton<PopupCollectionStarChests>(window, SIZE);
        GameObject* stars = W::Image(window, "Stars", "ui/toast", {300, 96}, {0, SIZE.y / 2 - 160});
        W::Image(stars, "Star", "ui/icon_star", {76, 76}, {-100, 2});
        popup->txtStar = W::Label(stars, "TxtStar", "", {180, 76}, {30, 2}, 50);
        auto* desc = W::Localized(window, "TxtDescription", "COLLECTION_STARS_DESC", {820, 120}, {0, 400}, 38);
        desc->label->color = INK;
        desc->label->outlineWidth = 0;
        // Fills two rows of two, left to right: i = 0 is at (-220, 110), 1 at (220, 110), 2 at
        // (-220, -330) and 3 at (220, -330). Centres are 440 apart and boxes 400 wide, leaving
        // gaps of 40. Names count from 1, while chestList counts from 0.
        for (int i = 0; i < 4; ++i) {
            const Vector2 at{(i % 2 == 0 ? -220.0f : 220.0f), i < 2 ? 110.0f : -330.0f};
            GameObject* box = W::Image(window, "Chest" + std::to_string(i + 1), "ui/panel", {400, 400}, at);
            box->GetComponent<engine::Image>()->color = ROW_BACK;
            auto* chest = box->AddComponent<UICollectionStarChest>();
            GameObject* icon = W::Image(box, "BtnChest", "chests/wood_close", {250, 250}, {0, 40});
            chest->chestIcon = icon->GetComponent<engine::Image>();
            // Shared by the chest and info listeners, which do nothing once the chest component is
            // gone.
            engine::Ref<UICollectionStarChest> self(chest);
            icon->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([self] {
                if (self) self->OnClick();
            });
            W::Image(box, "Star", "ui/icon_star", {64, 64}, {-50, -140});
            chest->txtRequire1 = W::DarkLabel(box, "TxtRequire", {140, 64}, {40, -140}, 46);
            GameObject* info = W::Image(box, "BtnInfo", "ui/badge_count", {70, 70}, {150, 150});
            W::Label(info, "TxtInfo", "i", {60, 60}, {0, 2}, 44);
            info->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([self] {
                if (self) self->ShowToolTip();
            });
            // The lock covers the chest (not its info) while the stars fall short.
            GameObject* lock = W::Image(box, "Lock", "ui/panel", {400, 400}, {0, 0});
            lock->GetComponent<engine::Image>()->color = Color{0.1f, 0.1f, 0.2f, 0.55f};
            W::Image(lock, "LockIcon", "ui/icon_lock", {120, 120}, {0, 50});
            W::Image(lock, "Star", "ui/icon_star", {64, 64}, {-50, -140});
            // A second copy of the required stars, at the same spot as txtRequire1, because the
            // lock's tinted panel lies over the first one. Both labels need the same number, or it
            // would change when the lock goes away.
            chest->txtRequire2 = W::Label(lock, "TxtRequire", "", {140, 64}, {40, -140}, 46);
            // The lock was added after the info button and would cover it. Moving the button to
            // the end again keeps it visible and open to taps on a locked chest.
            info->GetTransform()->SetAsLastSibling();
            chest->lockBtn = lock;
            popup->chestList.emplace_back(chest);
        }
        popup->chestToolTip = ToolTip(window);
        return root;
    });
}

}  // namespace

// Templates that others are built from come first: the card before the page, the tooltip and row
// before the panel, the page before the pages popup. Keep that order when adding a screen, since
// builders quietly leave out a part whose template cannot be instantiated.
void RegisterScreens() {
    UICollectionCard::RegisterTemplates();
    RegisterToolTip();
    RegisterSetRow();
    RegisterPanel();
    RegisterPage();
    RegisterPages();
    RegisterCardInfo();
    RegisterIntro();
    RegisterSetComplete();
    RegisterStarChests();
}

}  // namespace KRV::Collection
