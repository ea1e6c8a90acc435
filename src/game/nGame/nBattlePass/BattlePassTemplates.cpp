// The battle pass's screens as the game builds them: the full-screen panel with its scrolling track of rows, the
// offer popup, and the home icon.
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/nGame/nBattlePass/BattlePassHomeIcon.h"
#include "game/nGame/nBattlePass/BattlePassManager.h"
#include "game/nGame/nBattlePass/BattlePassRows.h"
#include "game/nGame/nBattlePass/PanelBattlePass.h"
#include "game/nGame/nBattlePass/PopupBuyBattlePass.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "lib/qvm/UIButton.h"

namespace KRV::BattlePass {

using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;
namespace TP = nUI::TemplateParts;

namespace {

// The ink is for the offers' descriptions, which stand on a light box and so go without the
// outline.
constexpr engine::Color INK{0.16f, 0.22f, 0.42f, 1};
constexpr engine::Color GOLD{1.0f, 0.84f, 0.35f, 1};

// The popup is looked up when the button is pressed, not captured when it is built, so the
// listener holds no pointer that could outlive the screen. Popup needs a static gInstance and an
// HHide.
template <typename Popup>
void CloseButton(GameObject* parent, Vector2 at) {
    GameObject* go = W::Image(parent, "BtnClose", "ui/icon_close", {110, 110}, at);
    go->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
        if (Popup* popup = Popup::gInstance()) popup->HHide();
    });
}

// Returns the fill picture, not the frame behind it, since the callers go on to set the fill
// amount. The image has to be of the Filled type for that amount to show, and it starts empty.
engine::Image* Bar(GameObject* parent, const std::string& name, Vector2 size, Vector2 at) {
    GameObject* back = TP::Picture(name, parent, "ui/progress_back", size, at);
    GameObject* fill = TP::Picture("Fill", back, "ui/progress_fill", size);
    auto* image = fill->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    image->SetFillAmount(0);
    return image;
}

engine::Label* Text(GameObject* parent, const std::string& name, float size, Vector2 box, Vector2 at) {
    engine::Label* label = TP::Text(name, parent, size, box);
    label->GetRectTransform()->anchoredPosition = at;
    return label;
}

// One reward cell of a row: the picture, the amount, the lock, the claimed tick, the collect button, and for a
// cell of several rewards the info button with its content panel.
RewardController* Cell(GameObject* row, const std::string& name, bool gold, float x) {
    // The gold flag decides both the tint and which side of the milestone the cell reads and
    // claims. The rewards themselves come later, through InitReward, so the pictures are built
    // with empty names.
    GameObject* go = W::Image(row, name, "ui/panel", {300, 200}, {x, 0});
    if (gold) go->GetComponent<engine::Image>()->color = GOLD;
    auto* cell = go->AddComponent<RewardController>();
    cell->isGoldReward = gold;
    cell->imgIconReward = TP::Picture("Icon", go, "", {110, 110}, {0, 24})->GetComponent<engine::Image>();
    cell->txtReward = Text(go, "TxtReward", 38, {260, 56}, {0, -52});
    // Lock and tick share the upper right corner. That works because Refresh and ActiveButtonClaim
    // never show both: the tick needs a reached milestone, the lock an unreached one or a missing
    // pass.
    cell->goLock = TP::Picture("Lock", go, "ui/icon_lock", {64, 64}, {110, 64});
    cell->goTick = TP::Picture("Tick", go, "ui/icon_check", {80, 80}, {100, 56});
    // The button lies over the amount label, its centre only 4 lower, so while a reward can be
    // collected the button takes the amount's place.
    GameObject* collect = W::TextButton(go, "BtnCollect", "ui/button_green", "COLLECT", {240, 84}, {0, -56});
    // Both listeners hold a Ref and check it at the press, because RefreshRewards destroys the
    // rows when the list in use changes.
    engine::Ref<RewardController> self = cell;
    collect->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([self] {
        if (RewardController* c = self.Get()) c->OnClickCollect();
    });
    cell->btnCollect = collect;
    GameObject* info = W::Image(go, "BtnInfo", "ui/badge_plus", {56, 56}, {-118, 70});
    info->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([self] {
        if (RewardController* c = self.Get()) c->OnClickInfo();
    });
    cell->btnInfo = info;
    // The info panel is centred 170 above the cell's centre. It starts inactive and at alpha 0, so
    // that OnClickInfo can switch it on and fade it in from nothing.
    GameObject* content = W::Image(go, "Info", "ui/tooltip", {420, 150}, {0, 170});
    content->AddComponent<engine::CanvasGroup>()->alpha = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject* entry = GameObject::CreateUI("Reward" + std::to_string(i), content);
        // The three entries stand at x -130, 0 and 130. Icon and amount must be direct children of
        // the entry, because InitReward hides an unused one by switching the icon's parent.
        entry->GetRectTransform()->anchoredPosition = {-130.0f + 130.0f * i, 10};
        cell->rewardInfoIcons.push_back(
            TP::Picture("Icon", entry, "", {80, 80}, {0, 14})->GetComponent<engine::Image>());
        cell->rewardInfoTexts.push_back(Text(entry, "Amount", 30, {130, 40}, {0, -44}));
    }
    cell->goInfo = content;
    content->SetActive(false);
    return cell;
}

GameObject* BuildRow(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("RewardRow", parent);
    // Anchored to the top centre of the track, so RefreshRewards can place the row by a negative y
    // counted from the top.
    root->GetRectTransform()->anchorMin = root->GetRectTransform()->anchorMax = {0.5f, 1};
    root->GetRectTransform()->sizeDelta = {1000, PanelBattlePass::ROW_HEIGHT};
    engine::ConstructionScope scope;
    auto* row = root->AddComponent<BattlePassRewardController>();
    // The track line down the middle: this row's share of it.
    GameObject* line = TP::Picture("LineBack", root, "ui/progress_back", {36, PanelBattlePass::ROW_HEIGHT}, {0, -120});
    row->fillProgressBG = line->GetComponent<engine::Image>();
    GameObject* fill = TP::Picture("Line", line, "ui/progress_fill", {36, PanelBattlePass::ROW_HEIGHT});
    row->fillProgress = fill->GetComponent<engine::Image>();
    // Filled and vertical, so that the amount set by Refresh and by the catch-up runs along the
    // track instead of across it.
    row->fillProgress->type = engine::Image::Type::Filled;
    row->fillProgress->fillMethod = engine::Image::FillMethod::Vertical;
    row->fillProgress->fillOrigin = 1;
    GameObject* node = TP::Picture("Node", root, "ui/level_node", {120, 120}, {0, 0});
    row->goLevelPass = TP::Picture("Passed", node, "ui/level_node_hard", {120, 120});
    row->txtMilestone = Text(node, "TxtMilestone", 48, {110, 80}, {0, 2});
    row->star = TP::Picture("Star", node, "ui/icon_star", {80, 80});
    row->currentAnim = TP::Picture("Current", node, "ui/notice_dot", {150, 150});
    // Made last but moved to the front of the node's children, so it is drawn beneath the passed
    // picture, the number and the star. At 150 against the node's 120 it shows 15 beyond the node
    // on each side.
    row->currentAnim->GetTransform()->SetAsFirstSibling();
    row->fx = TP::Picture("Fx", node, "ui/icon_star", {60, 60}, {60, 60});
    row->fx->SetActive(false);
    // The cells are 300 wide and centred 300 to each side, so they span 150 to 450 from the
    // middle. That leaves the middle 300 for the node and keeps both inside the row's 1000; the
    // Free and Gold headings use the same x.
    row->freeReward = Cell(root, "FreeReward", false, -300);
    row->goldReward = Cell(root, "GoldReward", true, 300);
    return root;
}

GameObject* BuildPanel(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("PanelBattlePass", parent);
    root->GetRectTransform()->StretchToParent();
    GameObject* content = GameObject::CreateUI("Content", root);
    content->GetRectTransform()->StretchToParent();
    content->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.6f};
    // The panel covers home whole; the content's own image is the dim the panel base fades.
    GameObject* back = TP::Picture("Background", content, "", {0, 0});
    back->GetRectTransform()->StretchToParent();
    back->GetComponent<engine::Image>()->color = engine::Color{0.14f, 0.30f, 0.55f, 1};
    // The background takes the taps that miss a button, so they don't reach the home screen the
    // panel covers.
    back->GetComponent<engine::Image>()->raycastTarget = true;
    engine::ConstructionScope scope;
    auto* panel = root->AddComponent<PanelBattlePass>();

    // The header: title, countdown-free progress tab, the pass button.
    GameObject* header = GameObject::CreateUI("Header", content);
    // Hung from the top edge: 420 high and centred 260 below it, the header reaches from 50 to 470
    // below the top. The children's positions count from its centre.
    header->GetRectTransform()->anchorMin = header->GetRectTransform()->anchorMax = {0.5f, 1};
    header->GetRectTransform()->sizeDelta = {1080, 420};
    header->GetRectTransform()->anchoredPosition = {0, -260};
    W::Localized(header, "Title", "EVENT_BATTLE_PASS", {760, 90}, {0, 150}, 64);
    CloseButton<PanelBattlePass>(header, {470, 150});
    // The tab and the pass button side by side inside the screen's width, a gap between them.
    GameObject* tab = W::Image(header, "TabProgress", "ui/panel", {680, 130}, {-160, 30});
    panel->goTabProgress = tab;
    GameObject* milestone = TP::Picture("Milestone", tab, "ui/level_node", {110, 110}, {-300, 0});
    panel->txtCurrentMilestone = Text(milestone, "TxtCurrentMilestone", 48, {100, 80}, {0, 2});
    // The bar is made before its text and both are centred at x 40, so the "points/required" text
    // is drawn on top of the fill.
    panel->fillMilestone = Bar(tab, "FillMilestone", {480, 50}, {40, 0});
    panel->txtFillMilestone = Text(tab, "TxtFillMilestone", 36, {300, 50}, {40, 0});
    // The tab spans x -500 to 180 and this button 200 to 500, which leaves a gap of 20 and 40 free
    // at each side of the 1080 width.
    GameObject* activate =
        W::TextButton(header, "BtnBuyPass", "ui/button_orange", "UNLOCK_GOLD_PASS", {300, 130}, {350, 30});
    W::OnClick(activate, &PanelBattlePass::OnClickBuyBattlePass);
    panel->btnActivate = activate;
    // Same size and place as the buy button. CheckBattlePassActivated shows one of the two,
    // depending on whether the pass is owned.
    GameObject* activated = W::Image(header, "Activated", "ui/panel", {300, 130}, {350, 30});
    activated->GetComponent<engine::Image>()->color = GOLD;
    W::Localized(activated, "Text", "BATTLE_PASS_GOLD_ACTIVE", {280, 110}, {0, 0}, 36);
    panel->goActivated = activated;
    W::Localized(header, "Free", "BATTLE_PASS_FREE", {300, 60}, {-300, -90}, 40);
    W::Localized(header, "Gold", "BATTLE_PASS_GOLD", {300, 60}, {300, -90}, 40);

    // The track.
    GameObject* view = GameObject::CreateUI("ScrollBattlePass", content);
    auto* viewRt = view->GetRectTransform();
    viewRt->anchorMin = {0, 0};
    viewRt->anchorMax = {1, 1};
    viewRt->pivot = {0.5f, 0.5f};
    // Being 200 shorter than the content and moved up by 100, the view keeps its top at the
    // content's top and ends 200 above the bottom. IEScrollAnim sets both values again, for a
    // banner or none, so a change here must be made there too.
    viewRt->anchoredPosition = {0, 100};
    viewRt->sizeDelta = {0, -200};
    view->AddComponent<engine::Mask>();
    GameObject* viewport = GameObject::CreateUI("Viewport", view);
    viewport->GetRectTransform()->anchorMin = {0, 0};
    viewport->GetRectTransform()->anchorMax = {1, 1};
    // From just below the Free and Gold headings down to the track's foot.
    viewport->GetRectTransform()->sizeDelta = {0, -410};
    viewport->GetRectTransform()->anchoredPosition = {0, -205};
    viewport->AddComponent<engine::Mask>();
    viewport->AddComponent<engine::Image>()->color = engine::Color{1, 1, 1, 0.01f};
    GameObject* rows = GameObject::CreateUI("Rewards", viewport);
    auto* rowsRt = rows->GetRectTransform();
    // With anchor and pivot at the top, the content grows downwards and a larger y scrolls towards
    // later milestones, which is what SetContentY relies on. The height of 1000 holds until
    // RefreshRewards sets it from the number of rows.
    rowsRt->anchorMin = rowsRt->anchorMax = rowsRt->pivot = {0.5f, 1};
    rowsRt->sizeDelta = {1000, 1000};
    panel->tfRewards = rows->GetTransform();
    // Created before any row exists; RefreshRewards moves it behind the rows once they are made.
    panel->bot = GameObject::CreateUI("Bot", rows);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = rowsRt;
    scroll->viewport = viewport->GetRectTransform();
    scroll->horizontal = false;
    panel->scrollBattlePass = scroll;

    // Collect-all, above the track's foot.
    GameObject* all =
        W::TextButton(content, "BtnCollectAll", "ui/button_green", "BATTLE_PASS_COLLECT_ALL", {460, 130}, {0, -760});
    W::OnClick(all, &PanelBattlePass::OnClickCollectAll);
    panel->goCollectAll = all;
    // The burst sits on the milestone number: the tab is at x -160 and the number at -300 within
    // it, which makes -460 in the header, at the same height of 30. The catch-up switches it on at
    // each milestone reached.
    GameObject* sparkle = TP::Picture("ProgressFx", header, "ui/icon_star", {90, 90}, {-460, 30});
    sparkle->SetActive(false);
    panel->progressParticles.push_back(sparkle);
    // Takes every tap while the catch-up plays.
    GameObject* block = GameObject::CreateUI("BlockDrag", content);
    block->GetRectTransform()->StretchToParent();
    block->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.01f};
    block->SetActive(false);
    panel->blockDrag = block;
    return root;
}

// Builds one offer and returns its buy button, while the price label goes out through the
// reference for the popup to keep. The name is more than a label: "Gold" selects the tint, and it
// also ends the button's name.
GameObject* Offer(GameObject* window, const std::string& name, const std::string& titleKey, const std::string& desKey,
                  float y, engine::Ref<engine::Label>& price, void (PopupBuyBattlePass::*buy)()) {
    GameObject* box = W::Image(window, name, "ui/panel", {760, 330}, {0, y});
    if (name == "Gold") box->GetComponent<engine::Image>()->color = GOLD;
    W::Localized(box, "Title", titleKey, {600, 70}, {0, 110}, 50);
    auto* des = W::Localized(box, "Des", desKey, {680, 110}, {0, 20}, 34);
    des->label->color = INK;
    des->label->outlineWidth = 0;
    GameObject* btn = W::Image(box, "BtnBuy" + name, "ui/button_green", {300, 100}, {0, -105});
    price = Text(btn, "TxtPrice", 44, {260, 90}, {0, 2});
    W::OnClick(btn, buy);
    return btn;
}

GameObject* BuildOffer(GameObject* parent) {
    const Vector2 size{880, 1040};
    GameObject* root = GameObject::CreateUI("PopupBuyBattlePass", parent);
    GameObject* window = W::Frame(root, size, "UNLOCK_GOLD_PASS");
    engine::ConstructionScope scope;
    auto* popup = root->AddComponent<PopupBuyBattlePass>();
    // With a window of 880 by 1040 this gives 370 and 450, which is 70 in from the top right
    // corner.
    CloseButton<PopupBuyBattlePass>(window, {size.x / 2 - 70, size.y / 2 - 70});
    TP::Picture("Timer", window, "ui/icon_timer", {60, 60}, {-130, 390});
    popup->txtTimeCounter = Text(window, "TxtTimeCounter", 44, {300, 60}, {40, 390});
    // Each box is 330 high, so Gold spans y -5 to 325 and Ultimate -385 to -55, 50 apart. The
    // timer line above ends at 360 and stays clear of both.
    popup->btnBuyGold = Offer(window, "Gold", "BATTLE_PASS_GOLD", "BATTLE_PASS_GOLD_DES", 160, popup->priceTxtGold,
                              &PopupBuyBattlePass::OnClickBuyGold);
    popup->btnBuyUltimate = Offer(window, "Ultimate", "BATTLE_PASS_ULTIMATE", "BATTLE_PASS_ULTIMATE_DES", -220,
                                  popup->priceTxtUltimate, &PopupBuyBattlePass::OnClickBuyUltimate);
    return root;
}

GameObject* BuildIcon(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("BattlePassHomeIcon", parent);
    root->GetRectTransform()->sizeDelta = {180, 200};
    engine::ConstructionScope scope;
    auto* icon = root->AddComponent<BattlePassHomeIcon>();
    GameObject* back = W::Image(root, "Icon", "ui/booster_button", {170, 170}, {0, 16});
    // The press asks the manager for the icon of the moment, so nothing is captured, and a missing
    // manager or icon makes the press do nothing.
    back->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([] {
        if (BattlePassManager* m = BattlePassManager::Instance())
            if (BattlePassHomeIcon* i = m->HomeIcon()) i->OnClickScrewPass();
    });
    GameObject* star = TP::Picture("Star", back, "ui/icon_star", {110, 110}, {0, 10});
    icon->interactGO = {back->GetComponent<engine::Image>(), star->GetComponent<engine::Image>()};
    icon->fillBar = Bar(root, "FillBar", {150, 30}, {0, -62});
    icon->claimGO = TP::Picture("Claim", root, "ui/icon_check", {44, 44}, {70, -62});
    icon->txtTime = Text(root, "TxtTime", 30, {180, 40}, {0, -92});
    icon->goBattlePassLock = TP::Picture("Lock", root, "ui/icon_lock", {70, 70}, {0, 16});
    // The count is a child of the badge, so hiding notificationGO hides the number with it.
    GameObject* badge = TP::Picture("Notification", root, "ui/badge_count", {60, 60}, {66, 80});
    icon->txtRewardCount = Text(badge, "TxtRewardCount", 34, {60, 50}, {0, 2});
    icon->notificationGO = badge;
    return root;
}

}  // namespace

// Registers the screens of the whole battle pass, not the panel's alone. The row is a template of
// its own because RefreshRewards makes one for each milestone in the list.
void PanelBattlePass::RegisterTemplates() {
    TP::RegisterOnce(TEMPLATE, BuildPanel);
    TP::RegisterOnce(ROW_TEMPLATE, BuildRow);
    TP::RegisterOnce(PopupBuyBattlePass::TEMPLATE, BuildOffer);
    TP::RegisterOnce(BattlePassManager::ICON_TEMPLATE, BuildIcon);
}

}  // namespace KRV::BattlePass
