// The screw collection's screens as the game builds them: the wide home widget, the milestone list popup with its
// 25 rows, and the intro.
#include "engine/Scene.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/nGame/nScrewCollection/ScrewCollectionManager.h"
#include "game/nGame/nScrewCollection/ScrewCollectionScreens.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace KRV::ScrewCollection {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;
namespace TP = nUI::TemplateParts;

namespace {

constexpr const char* SCREW_SPRITE = "screw/screw_phillips_orange";

template <typename Popup>
void CloseButton(GameObject* parent, Vector2 at) {
    GameObject* go = W::Image(parent, "BtnClose", "ui/icon_close", {110, 110}, at);
    go->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
        if (Popup* popup = Popup::gInstance()) popup->HHide();
    });
}

engine::Image* Bar(GameObject* parent, Vector2 size, Vector2 at, engine::Image::FillMethod method) {
    GameObject* back = TP::Picture("Bar", parent, "ui/progress_back", size, at);
    auto* fill = TP::Picture("Fill", back, "ui/progress_fill", size)->GetComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = method;
    fill->SetFillAmount(0);
    return fill;
}

engine::Label* Text(GameObject* parent, const std::string& name, float size, Vector2 box, Vector2 at) {
    engine::Label* label = TP::Text(name, parent, size, box);
    label->GetRectTransform()->anchoredPosition = at;
    return label;
}

GameObject* BuildIcon(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("ScrewCollectionHomeIcon", parent);
    root->GetRectTransform()->sizeDelta = {560, 170};
    engine::ConstructionScope scope;
    auto* icon = root->AddComponent<ScrewCollectionHomeIcon>();
    GameObject* back = W::Image(root, "Back", "ui/panel", {560, 150}, {0, 0});
    back->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
        if (ScrewCollectionManager* m = ScrewCollectionManager::Instance())
            if (ScrewCollectionHomeIcon* i = m->FindHomeIcon()) i->OnClick();
    });
    icon->goIconScrew = TP::Picture("IconScrew", back, SCREW_SPRITE, {110, 110}, {-210, 4});
    icon->fillScrewCollection = Bar(back, {280, 44}, {-10, -8}, engine::Image::FillMethod::Horizontal);
    icon->txtScrewCollectionProgress = Text(back, "TxtProgress", 34, {140, 44}, {-60, -8});
    icon->txtScrewCollectionProgress->alignH = engine::Label::HorizontalAlign::Right;
    icon->txtScrewCollectionTarget = Text(back, "TxtTarget", 34, {140, 44}, {70, -8});
    icon->txtScrewCollectionTarget->alignH = engine::Label::HorizontalAlign::Left;
    GameObject* reward = GameObject::CreateUI("Reward", back);
    reward->GetRectTransform()->anchoredPosition = {210, 8};
    icon->rewardIcon = TP::Picture("Icon", reward, "", {90, 90})->GetComponent<engine::Image>();
    icon->rewardText = Text(reward, "Amount", 30, {150, 40}, {0, -48});
    icon->txtTime = Text(back, "TxtTime", 28, {260, 36}, {-10, 46});
    return root;
}

GameObject* BuildRow(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("ScrewRewardRow", parent);
    root->GetRectTransform()->anchorMin = root->GetRectTransform()->anchorMax = {0.5f, 0};
    root->GetRectTransform()->sizeDelta = {760, PopupScrewCollection::ROW_HEIGHT};
    engine::ConstructionScope scope;
    auto* row = root->AddComponent<ScrewRewardController>();
    // The connector up to the next row.
    GameObject* link =
        TP::Picture("Link", root, "ui/progress_back", {26, PopupScrewCollection::ROW_HEIGHT}, {-280, 85});
    auto* fill = TP::Picture("Fill", link, "ui/progress_fill", {26, PopupScrewCollection::ROW_HEIGHT});
    row->fillProgress = fill->GetComponent<engine::Image>();
    row->fillProgress->type = engine::Image::Type::Filled;
    row->fillProgress->fillMethod = engine::Image::FillMethod::Vertical;
    GameObject* node = TP::Picture("Node", root, "ui/level_node", {110, 110}, {-280, 0});
    row->txtMilestone = Text(node, "TxtMilestone", 44, {100, 70}, {0, 2});
    row->goPass = TP::Picture("Pass", node, "ui/level_node_hard", {110, 110});
    row->goPass->GetTransform()->SetAsFirstSibling();
    row->goMilestoneLock = TP::Picture("MilestoneLock", node, "ui/icon_lock", {50, 50}, {40, -40});
    GameObject* group = W::Image(root, "RewardGroup", "ui/panel", {420, 130}, {60, 0});
    row->rewardGroup = group;
    row->imgIconReward = TP::Picture("Icon", root, "", {96, 96}, {-40, 0})->GetComponent<engine::Image>();
    row->txtRewardCount = Text(root, "TxtRewardCount", 40, {220, 60}, {120, 0});
    row->goLock = TP::Picture("Lock", root, "ui/icon_lock", {60, 60}, {240, 30});
    row->goComplete = TP::Picture("Current", root, "ui/notice_dot", {40, 40}, {240, 40});
    row->check = TP::Picture("Check", root, "ui/icon_check", {80, 80}, {220, 0});
    return root;
}

GameObject* BuildList(GameObject* parent) {
    const Vector2 size{900, 1500};
    GameObject* root = GameObject::CreateUI("PopupScrewCollection", parent);
    GameObject* window = W::Frame(root, size, "EVENT_SCREW_COLLECTION");
    engine::ConstructionScope scope;
    auto* popup = root->AddComponent<PopupScrewCollection>();
    CloseButton<PopupScrewCollection>(window, {size.x / 2 - 70, size.y / 2 - 70});
    TP::Picture("Timer", window, "ui/icon_timer", {56, 56}, {-130, 620});
    popup->txtTimeCounter = Text(window, "TxtTimeCounter", 40, {300, 56}, {40, 620});
    GameObject* head = W::Image(window, "Current", "ui/panel", {780, 170}, {0, 490});
    TP::Picture("Screw", head, SCREW_SPRITE, {100, 100}, {-320, 0});
    popup->fillProgress = Bar(head, {420, 50}, {-60, -20}, engine::Image::FillMethod::Horizontal);
    popup->txtFillReward = Text(head, "TxtFillReward", 36, {300, 50}, {-60, -20});
    auto* des = W::Localized(head, "Des", "SCREW_COLLECTION_DES", {480, 60}, {-60, 44}, 28);
    des->label->FitWrapped(18);  // two short lines where a translation runs long
    des->label->color = engine::Color{0.16f, 0.22f, 0.42f, 1};
    des->label->outlineWidth = 0;
    popup->imgIcon = TP::Picture("RewardIcon", head, "", {100, 100}, {270, 14})->GetComponent<engine::Image>();
    popup->rewardTxt = Text(head, "RewardTxt", 32, {160, 40}, {270, -52});

    GameObject* view = GameObject::CreateUI("Scroll", window);
    view->GetRectTransform()->sizeDelta = {820, 1120};
    view->GetRectTransform()->anchoredPosition = {0, -190};
    view->AddComponent<engine::Mask>();
    view->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0.01f};
    GameObject* rows = GameObject::CreateUI("Rewards", view);
    auto* rowsRt = rows->GetRectTransform();
    rowsRt->anchorMin = rowsRt->anchorMax = rowsRt->pivot = {0.5f, 0};
    rowsRt->anchoredPosition = {0, 0};
    rowsRt->sizeDelta = {780, 1000};
    popup->tfRewards = rows->GetTransform();
    popup->goTop = TP::Picture("Top", rows, "", {1, 1});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rowsRt;
    scroll->horizontal = false;
    popup->scrollRect = scroll;
    return root;
}

GameObject* BuildIntro(GameObject* parent) {
    const Vector2 size{860, 1000};
    GameObject* root = GameObject::CreateUI("PopupScrewCollectionIntro", parent);
    GameObject* window = W::Frame(root, size, "EVENT_SCREW_COLLECTION");
    engine::ConstructionScope scope;
    auto* popup = root->AddComponent<PopupScrewCollectionIntro>();
    CloseButton<PopupScrewCollectionIntro>(window, {size.x / 2 - 70, size.y / 2 - 70});
    TP::Picture("Screw", window, SCREW_SPRITE, {260, 260}, {0, 180});
    auto* des = W::Localized(window, "Des", "SCREW_COLLECTION_DES", {720, 160}, {0, -60}, 42);
    des->label->color = engine::Color{0.16f, 0.22f, 0.42f, 1};
    des->label->outlineWidth = 0;
    TP::Picture("Timer", window, "ui/icon_timer", {56, 56}, {-130, -190});
    popup->txtTimeCounter = Text(window, "TxtTimeCounter", 42, {300, 60}, {40, -190});
    GameObject* play = W::TextButton(window, "BtnPlay", "ui/button_green", "PLAY", {420, 130}, {0, -340});
    W::OnClick(play, &PopupScrewCollectionIntro::OnClickPlay);
    return root;
}

}  // namespace

void PopupScrewCollectionIntro::RegisterTemplates() {
    TP::RegisterOnce(ScrewCollectionManager::ICON_TEMPLATE, BuildIcon);
    TP::RegisterOnce(PopupScrewCollection::ROW_TEMPLATE, BuildRow);
    TP::RegisterOnce(PopupScrewCollection::TEMPLATE, BuildList);
    TP::RegisterOnce(TEMPLATE, BuildIntro);
}

}  // namespace KRV::ScrewCollection
