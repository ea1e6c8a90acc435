// The win streak's popup, its rows and its home icon as the game scene builds them.
#include "game/nGame/nWinStreak/WinStreakTemplates.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "game/nGame/nWinStreak/PopupWinStreak.h"
#include "game/nGame/nWinStreak/UIWinStreakLose.h"
#include "game/nGame/nWinStreak/WinStreakHomeIcon.h"
#include "game/nGame/nWinStreak/WinstreakManager.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nPopup/PopupParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"
#include "game/nUI/nToolTip/ToolTipTemplates.h"

namespace KRV::Winstreak {

using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::RegisterOnce;
using W = nUI::nSetting::PopupWidgets;
namespace P = nUI::nPopup::PopupParts;

namespace {
// Header parts and the close button are placed from this size: the description sits at 1560 / 2 -
// 150 = 630 above the window's centre, the timer at 545.
constexpr Vector2 WINDOW{1000, 1560};
constexpr Vector2 VIEW{900, 1080};
constexpr float TRACK_X = -340;

// Returns the inner fill, not the backing, so the caller's SetFillAmount moves the bar. The fill
// is 12 smaller each way, a rim of 6 per side: a {60, 460} bar holds a {48, 448} fill. It starts
// empty until its owner sets an amount.
engine::Image* Filled(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, bool vertical) {
    GameObject* back = W::Image(parent, name, "ui/progress_back", size, at);
    GameObject* fillGo = W::Image(back, "Fill", "ui/progress_fill", {size.x - 12, size.y - 12}, {0, 0});
    auto* fill = fillGo->GetComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = vertical ? engine::Image::FillMethod::Vertical : engine::Image::FillMethod::Horizontal;
    fill->fillKeepsBorders = true;
    fill->SetFillAmount(0);
    return fill;
}

// Ties a rect to the middle of its parent's bottom edge by its own bottom edge. A taller rect then
// grows upwards, and its y position reads as height above the parent's foot, which is how the
// ladder's parts line up.
void BottomAnchored(engine::RectTransform* rect) {
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 0};
}

GameObject* BuildRow(GameObject* parent) {
    GameObject* row = GameObject::CreateUI("WinStreakLayer", parent);
    auto* rect = row->GetRectTransform();
    BottomAnchored(rect);
    // Only the pivot goes back to the centre; the anchor stays at the foot. A row's y position is
    // therefore the height of its middle above the foot of its parent.
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {720, 400};
    W::Image(row, "Back", "ui/panel", {720, 380}, {60, 0});
    GameObject* star = W::Image(row, "Streak", "ui/icon_star", {150, 150}, {-170, 40});
    engine::Label* label = W::Label(star, "Level", "0", {140, 90}, {0, -6}, 56);
    W::Localized(row, "Caption", "EVENT_WIN_STREAK", {230, 60}, {-170, -80}, 30);
    // An empty holder for the chest, scaled to 0.55, so something 400 wide placed in it shows 220
    // wide. The tap area is a separate object at the same spot, which keeps its full 240 by 240
    // size.
    GameObject* chestPos = GameObject::CreateUI("ChestPos", row);
    chestPos->GetRectTransform()->anchoredPosition = {120, 60};
    chestPos->GetTransform()->SetLocalScale({0.55f, 0.55f, 1});
    GameObject* chestButton = GameObject::CreateUI("ChestButton", row);
    chestButton->GetRectTransform()->sizeDelta = {240, 240};
    chestButton->GetRectTransform()->anchoredPosition = {120, 60};
    // Alpha 0 gives the button a surface to hit without drawing over the chest.
    chestButton->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    auto* chestTap = chestButton->AddComponent<lib::qvm::UIButton>();
    GameObject* tip = GameObject::CreateUI("ToolTip", row);
    tip->GetRectTransform()->anchoredPosition = {120, -50};  // the chest's foot: the bubble hangs below it
    // The claim button and the check mark share one spot, as they stand for a row before and after
    // its claim. The button gets an empty action here and is passed to the layer; the mark starts
    // hidden.
    lib::qvm::UIButton* claim = P::Button(row, "BtnClaim", "ui/button_green", "CLAIM", {300, 110}, {120, -120}, {});
    GameObject* collected = W::Image(row, "Collected", "ui/icon_check", {110, 110}, {120, -120});
    collected->SetActive(false);

    // The scope stays open until the return, so the layer's references are all filled in within
    // it. Keep new assignments between the AddComponent call and the return.
    engine::ConstructionScope scope;
    auto* layer = row->AddComponent<WinStreakLayer>();
    layer->chestPos = chestPos->GetTransform();
    layer->milestoneTxt = label;
    layer->collectedMilestone = collected;
    layer->buttonClaim = claim;
    layer->buttonChest = chestTap;
    layer->toolTipPosition = tip->GetTransform();
    return row;
}

// Builds the popup as nested rects: the window holds a masked viewport, that holds the content,
// and the content holds the ladder with the rows and the track side by side. Moving the content
// therefore moves rows, bar and balloons together.
GameObject* BuildPopup(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("PopupWinStreak", parent);
    GameObject* window = W::Frame(root, WINDOW, "EVENT_WIN_STREAK");
    W::Localized(window, "Description", "WIN_STREAK_DES", {860, 70}, {0, WINDOW.y / 2 - 150}, 36);
    GameObject* timerBack = W::Image(window, "Timer", "ui/toast", {380, 80}, {0, WINDOW.y / 2 - 235});
    W::Image(timerBack, "Icon", "ui/icon_timer", {64, 64}, {-150, 0});
    engine::Label* time = W::Label(timerBack, "Time", "", {280, 70}, {30, 0}, 40);

    // The mask cuts the ladder to this 900 by 1080 window, so rows above or below it do not show.
    GameObject* view = GameObject::CreateUI("Viewport", window);
    view->GetRectTransform()->sizeDelta = VIEW;
    view->GetRectTransform()->anchoredPosition = {0, -110};
    view->AddComponent<engine::Image>()->color = {0.85f, 0.93f, 1, 1};
    view->AddComponent<engine::Mask>();
    GameObject* content = GameObject::CreateUI("Content", view);
    // Anchored at the foot, the content opens on the lowest rows, and moving it down brings higher
    // ones into view.
    BottomAnchored(content->GetRectTransform());
    content->GetRectTransform()->sizeDelta = {VIEW.x, 1000};
    // The ladder sits a little above the content's foot, so the current row shows clear of the edge.
    GameObject* ladder = GameObject::CreateUI("Ladder", content);
    BottomAnchored(ladder->GetRectTransform());
    ladder->GetRectTransform()->anchoredPosition = {0, 120};
    GameObject* rows = GameObject::CreateUI("Milestones", ladder);
    BottomAnchored(rows->GetRectTransform());
    rows->GetRectTransform()->sizeDelta = {VIEW.x, 10};

    // The track: as tall as the ladder, filled up to the streak's milestone; the balloons ride it.
    GameObject* track = GameObject::CreateUI("Track", ladder);
    BottomAnchored(track->GetRectTransform());
    track->GetRectTransform()->anchoredPosition = {TRACK_X, 0};
    // The starting height is 460 * 6 = 2760, six times the length given to the bar. The popup
    // receives this rect and the bar's fill as separate references.
    track->GetRectTransform()->sizeDelta = {60, 460 * 6};
    engine::Image* fill = Filled(track, "Bar", {60, 460}, {0, 0}, true);
    GameObject* ride = GameObject::CreateUI("BalloonRide", track);
    // The ride covers the whole track and the balloon hangs from its foot, so the balloon's y
    // position is the height along the track: 920 is two steps of 460.
    ride->GetRectTransform()->StretchToParent();
    GameObject* balloonGo = GameObject::CreateUI("Balloon", ride);
    BottomAnchored(balloonGo->GetRectTransform());
    GameObject* shadow = W::Image(balloonGo, "Shadow", "ui/notice_dot", {110, 36}, {0, -20});
    shadow->GetComponent<engine::Image>()->color = {0, 0, 0, 0.3f};
    // Tints and spots are read by the same index, and the loop count of 3 must match both: index 0
    // is red at {-30, 150}, index 2 blue at {0, 210}. A fourth balloon needs an entry in each
    // array and a higher count.
    const engine::Color tints[] = {{1, 0.35f, 0.35f, 1}, {1, 0.85f, 0.2f, 1}, {0.35f, 0.7f, 1, 1}};
    const Vector2 spots[] = {{-30, 150}, {30, 170}, {0, 210}};
    std::vector<engine::Ref<engine::Transform>> balloons;
    for (int i = 0; i < 3; ++i) {
        GameObject* b = W::Image(balloonGo, "Balloon" + std::to_string(i), "ui/notice_dot", {90, 110}, spots[i]);
        b->GetComponent<engine::Image>()->color = tints[i];
        balloons.push_back(b->GetTransform());
    }

    // Stretched over the window to block touches while it is active. It is created after the
    // viewport and before the close button and the tooltip, so in sibling order it lies over the
    // rows but not over those two.
    GameObject* mask = GameObject::CreateUI("InputMask", window);
    mask->GetRectTransform()->StretchToParent();
    mask->AddComponent<engine::RaycastBlocker>();
    P::CloseButton(window, WINDOW, P::Call<PopupWinStreak>(&PopupWinStreak::HHide));
    nUI::nToolTip::ChestToolTip* tip = nUI::nToolTip::ToolTipTemplates::MakeChestToolTip(window);

    engine::ConstructionScope scope;
    // The balloon component is made first because the popup takes a pointer to it. Both sit inside
    // one scope, so their links are complete when it closes.
    auto* balloon = balloonGo->AddComponent<WinStreakBalloon>();
    balloon->shadow = shadow->GetTransform();
    balloon->balloons = balloons;
    auto* popup = root->AddComponent<PopupWinStreak>();
    popup->content = content->GetRectTransform();
    popup->milestoneContainerRect = rows->GetRectTransform();
    popup->balloon = balloon;
    popup->goMask = mask;
    popup->fillBar = fill;
    popup->track = track->GetRectTransform();
    popup->timeTxt = time;
    popup->chestToolTip = tip;
    return root;
}

GameObject* BuildIcon(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("WinStreakHomeIcon", parent);
    root->GetRectTransform()->sizeDelta = {170, 200};
    GameObject* face = W::Image(root, "Icon", "ui/icon_star", {150, 150}, {0, 30});
    auto* tap = face->AddComponent<lib::qvm::UIButton>();
    // Number and bar go under one container, so InitButton can hide both while the star stays
    // visible behind the lock.
    GameObject* streak = GameObject::CreateUI("Streak", root);
    engine::Label* streakTxt = W::Label(face, "Count", "0", {120, 80}, {0, -4}, 52);
    // The label is made under the star and then moved to the streak container. Passing false keeps
    // its local values, so the position is set again: the star's 30 plus the label's -4 gives 26,
    // the same place as before.
    streakTxt->GetGameObject()->GetTransform()->SetParent(streak->GetTransform(), false);
    streakTxt->GetRectTransform()->anchoredPosition = {0, 26};
    engine::Image* fill = Filled(streak, "Fill", {150, 30}, {0, -52}, false);
    GameObject* lock = W::Image(root, "Lock", "ui/icon_lock", {80, 80}, {0, 36});
    // A child of the lock, so the unlock level disappears together with it. The badge below holds
    // its count in the same way.
    engine::Label* lockTxt = W::Label(lock, "Level", "", {170, 50}, {0, -66}, 30);
    GameObject* noti = W::Image(root, "Badge", "ui/badge_count", {60, 60}, {60, 90});
    engine::Label* notiTxt = W::Label(noti, "Count", "", {56, 50}, {0, 0}, 32);
    engine::Label* time = W::Label(root, "Time", "", {190, 44}, {0, -84}, 28);

    // WinStreakHomeIcon::Awake reads button to attach the click, so the button must be assigned
    // before Awake runs. The scope spans the component's creation and all its assignments for that
    // reason.
    engine::ConstructionScope scope;
    auto* icon = root->AddComponent<WinStreakHomeIcon>();
    icon->lockUI = lock;
    icon->lockTxt = lockTxt;
    icon->button = tap;
    // Only the star is dimmed while locked; images added to this list get the same grey tint.
    icon->clickable = {face->GetComponent<engine::Image>()};
    icon->streakContainer = streak;
    icon->streakTxt = streakTxt;
    icon->notificationIcon = noti;
    icon->notificationTxt = notiTxt;
    icon->fillBar = fill;
    // txtTime comes from the base class. TimeLeft colours this same label.
    icon->txtTime = time;
    return root;
}
}  // namespace

GameObject* BuildWinStreakLose(GameObject* parent) {
    GameObject* root = GameObject::CreateUI("WinStreakLose", parent);
    root->GetRectTransform()->anchoredPosition = {-400, 120};
    root->GetRectTransform()->sizeDelta = {140, 420};
    // The parts hang under a separate content object, so they can be hidden as a group without
    // switching off the root that carries the component.
    GameObject* content = GameObject::CreateUI("Content", root);
    content->GetRectTransform()->StretchToParent();
    // The height is the component's own constant, so the built position and the code that uses the
    // constant agree.
    GameObject* back = W::Image(content, "Background", "ui/panel", {130, 160}, {0, UIWinStreakLose::BACKGROUND_Y});
    // Centred and 300 tall, the bar runs from -150 to 150. The shadow lies just under its foot at
    // -160 and the next milestone's star stands clear of its top at 300.
    engine::Image* fill = Filled(content, "Bar", {40, 300}, {0, 0}, true);
    GameObject* top = W::Image(content, "NextMilestone", "ui/icon_star", {90, 90}, {0, 300});
    engine::Label* topTxt = W::Label(top, "Count", "", {80, 60}, {0, -4}, 34);
    GameObject* count = W::Image(content, "Progress", "ui/badge_count", {80, 80}, {0, 0});
    engine::Label* countTxt = W::Label(count, "Count", "", {76, 60}, {0, 0}, 36);
    GameObject* shadow = W::Image(content, "Shadow", "ui/notice_dot", {90, 26}, {0, -160});
    shadow->GetComponent<engine::Image>()->color = {0, 0, 0, 0.3f};

    engine::ConstructionScope scope;
    auto* bar = root->AddComponent<UIWinStreakLose>();
    bar->content = content;
    bar->background = back->GetRectTransform();
    bar->topMilestone = top->GetRectTransform();
    bar->topMilestoneTxt = topTxt;
    bar->fillBar = fill;
    bar->progress = count->GetRectTransform();
    bar->progressTxt = countTxt;
    bar->shadow = shadow;
    return root;
}

// Stores the builders by name; the objects are made later, when a name is asked for. The popup is
// registered under the manager's own constant, the same one GetPopupWinStreak looks up, so the two
// cannot drift apart.
void PopupWinStreak::RegisterTemplates() {
    ChestUI::RegisterTemplates();
    RegisterOnce("WinStreakLayer", BuildRow);
    RegisterOnce(WinstreakManager::POPUP_TEMPLATE, BuildPopup);
}

// Must have run before GetHomeIcon, which returns null while this name is unknown.
void WinStreakHomeIcon::RegisterTemplate() {
    RegisterOnce(WinstreakManager::ICON_TEMPLATE, BuildIcon);
}

}  // namespace KRV::Winstreak
