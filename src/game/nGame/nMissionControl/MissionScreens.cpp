/*
 * Builds the mission screens' shared interface pieces in code: labels, tabs, a sliding page track,
 * mission rows, home icons and the chest tooltip. Pieces used as templates are registered under a
 * name and made from it later. Rows and home icons take two steps: Build creates the objects and
 * returns a look holding pointers to them, then Assign hands those pointers to the component that
 * will drive them. The countdown, badge and jump helpers work on objects that already exist.
 * Positions are mostly plain numbers that depend on each other, so a changed size usually means
 * moving its neighbours.
 */
#include "game/nGame/nMissionControl/MissionScreens.h"

#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nTournament/TournamentRecord.h"
#include "game/nUI/TemplateParts.h"
#include "lib/qvm/UIToggleButton.h"

namespace KRV::MissionScreens {

using engine::GameObject;
using engine::Vector2;
using nUI::TemplateParts::Picture;
using nUI::TemplateParts::RegisterOnce;

// The dark blue shared by Dark, DarkKey and the reward amounts in the chest tooltip.
const engine::Color INK{0.14f, 0.22f, 0.40f, 1};

// So 2.5 gives 2 and 3.5 gives 4.
int RoundSeconds(float seconds) {
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    return static_cast<int>(std::nearbyint(seconds));
}

// The parameters are taken by value because the routine outlives the call that starts it. Without
// a `timeLeft`, or with no time left, it ends at once and leaves the label as it was. A label
// destroyed meanwhile is skipped, but the routine still waits until the time is up.
engine::Routine Countdown(engine::Ref<engine::Label> label, std::function<float()> timeLeft) {
    float left = timeLeft ? timeLeft() : 0;
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(left);
    while (left > 0) {
        if (engine::Label* l = label.Get()) l->SetText(etc::Utility::ConvertTime(RoundSeconds(left)));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, left);
        // The remaining time is asked for again and not counted down here, so late wake-ups do not
        // add up to a wrong clock.
        left = timeLeft ? timeLeft() : 0;
    }
}

// The exclamation mark wins over the count: with `exclaim` set and a count of 3 the badge reads
// "!". A hidden badge keeps its old text, and either pointer may be null.
void ShowBadge(GameObject* badge, engine::Label* badgeText, bool exclaim, int count) {
    const bool shown = exclaim || count > 0;
    if (badge) badge->SetActive(shown);
    if (badgeText && shown) badgeText->SetText(exclaim ? "!" : std::to_string(count));
}

// `t` must not be null. Start and target are fixed when the jump begins, so a target that moves
// later is not followed. The transform is looked up again at each step because it may be destroyed
// during the flight.
engine::Tween Jump(engine::Transform* t, engine::Vector3 to, float power, float duration) {
    const engine::Vector3 from = t->Position();
    engine::Ref<engine::Transform> ref(t);
    return engine::Tweens::Virtual(
        0.0f, 1.0f, duration,
        [ref, from, to, power](float k) {
            engine::Transform* tr = ref.Get();
            if (!tr) return;
            engine::Vector3 p = from + (to - from) * k;
            // The factor 4 makes `power` the height of the arc: at k = 0.5 the term is power * 4 *
            // 0.25 = power. It is 0 at both ends, so the jump lands exactly on `to`.
            p.y += power * 4 * k * (1 - k);  // one arc, highest half-way
            tr->SetPosition(p);
        },
        t);
}

// --- template pieces ------------------------------------------------------------------------------------

engine::Label* Dark(GameObject* parent, const std::string& name, Vector2 size, Vector2 at, float fontSize,
                    engine::Label::HorizontalAlign align) {
    // The label starts empty and its text is set later by whoever holds it; text that comes from a
    // localization key goes through DarkKey.
    engine::Label* label = W::Label(parent, name, "", size, at, fontSize);
    label->color = INK;
    label->outlineWidth = 0;
    label->alignH = align;
    return label;
}

nLocalization::LocalizedTextMeshPro* DarkKey(GameObject* parent, const std::string& name, const std::string& key,
                                             Vector2 size, Vector2 at, float fontSize) {
    auto* text = W::Localized(parent, name, key, size, at, fontSize);
    text->label->color = INK;
    text->label->outlineWidth = 0;
    return text;
}

engine::Label* Timer(GameObject* parent, Vector2 at) {
    // The clock covers x from -192 to -128 and the label from -120 to 180, which leaves 8 units
    // between them inside the 420 wide strip.
    GameObject* timer = W::Image(parent, "Timer", "ui/toast", {420, 84}, at);
    W::Image(timer, "Clock", "ui/icon_timer", {64, 64}, {-160, 2});
    return W::Label(timer, "TxtTime", "", {300, 70}, {30, 2}, 42);
}

GameObject* TabStrip(GameObject* parent, Vector2 size, Vector2 at) {
    GameObject* strip = GameObject::CreateUI("StageTabs", parent);
    strip->GetRectTransform()->sizeDelta = size;
    strip->GetRectTransform()->anchoredPosition = at;
    auto* layout = strip->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    // Tabs keep the size they were built with, and the layout only places them: three tabs 250
    // wide take 3 * 250 + 2 * 16 = 782, centred in the strip.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    return strip;
}

void RegisterTabButton(const std::string& templateName) {
    RegisterOnce(templateName, [](GameObject* parent) {
        constexpr Vector2 TAB{250, 96};
        GameObject* root = W::Image(parent, "BtnStage", "ui/button_grey", TAB, {0, 0});
        GameObject* selected = W::Image(root, "Selected", "ui/button_orange", TAB, {0, 0});
        // The orange picture has the size of the grey one and covers it when shown. It starts
        // hidden and is handed to the toggle below as its `toggleUI`.
        selected->SetActive(false);
        W::Localized(root, "Caption", "MISSION_STAGE", {TAB.x - 30, TAB.y - 24}, {0, 4}, 38);
        engine::ConstructionScope scope;
        auto* toggle = root->AddComponent<lib::qvm::UIToggleButton>();
        toggle->toggleUI = selected;
        return root;
    });
}

nLocalization::LocalizedTextMeshPro* TabCaption(GameObject* tab) {
    // Found by the name RegisterTabButton gives it, so the two must change together. A null tab or
    // one without a caption gives null.
    engine::Transform* caption = tab ? tab->GetTransform()->Find("Caption") : nullptr;
    return caption ? caption->GetGameObject()->GetComponent<nLocalization::LocalizedTextMeshPro>() : nullptr;
}

engine::RectTransform* PageTrack(GameObject* parent, Vector2 pageSize, Vector2 at) {
    GameObject* view = GameObject::CreateUI("StageView", parent);
    view->GetRectTransform()->sizeDelta = pageSize;
    view->GetRectTransform()->anchoredPosition = at;
    // The tinted picture is the page background, and the mask beside it keeps neighbouring pages
    // from showing outside the view.
    view->AddComponent<engine::Image>()->color = {0.86f, 0.92f, 1.0f, 1};
    view->AddComponent<engine::Mask>();
    GameObject* container = GameObject::CreateUI("StageContainer", view);
    engine::RectTransform* rect = container->GetRectTransform();
    // Pages stand left to right from the view's left edge: page i at i page widths.
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    // With the pivot on the left edge too, the track's x is minus the offset of the page in view:
    // for pages 900 wide, page 2 stands at 1800 and shows when the track is at -1800.
    rect->pivot = {0, 0.5f};
    rect->sizeDelta = {pageSize.x, pageSize.y};
    return rect;
}

GameObject* PageRows(GameObject* page, Vector2 pageSize) {
    GameObject* rows = GameObject::CreateUI("Missions", page);
    // The list is 20 units lower than the page, and rows fill it from the top, each keeping its
    // own height.
    rows->GetRectTransform()->sizeDelta = {pageSize.x, pageSize.y - 20};
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 14;
    layout->padding.top = 10;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    return rows;
}

MissionRowLook MissionRowLook::Build(GameObject* parent, const std::string& name) {
    return Build(parent, name, Columns{});
}

MissionRowLook MissionRowLook::Build(GameObject* parent, const std::string& name, Columns columns) {
    MissionRowLook look;
    // Positions in the row count from its centre, so its left edge is at minus half the width. The
    // icon's back is 132 wide and centred 82 from that edge, which leaves a margin of 16.
    const float left = -SIZE.x / 2;
    GameObject* root = W::Image(parent, name, "ui/panel", SIZE, {0, 0});
    root->GetComponent<engine::Image>()->color = {0.97f, 0.98f, 1.0f, 1};
    look.root = root;
    GameObject* iconBack = W::Image(root, "IconBack", "ui/booster_button", {132, 132}, {left + 82, 0});
    look.icon = W::AddImage(GameObject::CreateUI("Icon", iconBack), "", {96, 96}, {0, 0});
    const float width = columns.textWidth;
    // The text column's left edge stays at TEXT_LEFT whatever its width; a wider column grows to
    // the right, towards the claim button.
    const float textX = TEXT_LEFT + width / 2;
    // Two lines for the longer languages' texts.
    look.description = Dark(root, "TxtDescription", {width, 76}, {textX, 38}, 34, engine::Label::HorizontalAlign::Left);
    look.description->FitWrapped(22);
    GameObject* doing = GameObject::CreateUI("Doing", root);
    // This half of the row lies below the description: the text covers y from 0 to 76, the
    // progress bar's box from -59 to -9.
    doing->GetRectTransform()->sizeDelta = {width, 50};
    doing->GetRectTransform()->anchoredPosition = {textX, -34};
    look.doingGroup = doing;
    look.slider = W::ProgressBar(doing, "Slider", {width, 46}, {0, 0}, &look.progress, 0.72f);
    GameObject* claimGroup = GameObject::CreateUI("ClaimGroup", root);
    claimGroup->GetRectTransform()->sizeDelta = {CLAIM_WIDTH, 100};
    claimGroup->GetRectTransform()->anchoredPosition = {columns.claimX, 0};
    GameObject* claim = W::TextButton(claimGroup, "BtnClaim", "ui/button_green", "CLAIM", {CLAIM_WIDTH, 96}, {0, 0});
    look.claim = claim->AddComponent<lib::qvm::UIButton>();
    // A new row looks like a mission in progress. The claim button and the check mark share one
    // place and both start hidden, so showing one calls for hiding the other.
    claimGroup->SetActive(false);
    look.claimGroup = claimGroup;
    GameObject* complete = W::Image(root, "Claimed", "ui/icon_check", {96, 96}, {columns.claimX, 0});
    complete->SetActive(false);
    look.completeGroup = complete;
    GameObject* cheat = W::Image(root, "BtnCheat", "ui/button_red", {70, 54}, {left + 40, SIZE.y / 2 - 30});
    W::Label(cheat, "Caption", "+", {60, 48}, {0, 2}, 36);
    look.cheatButton = cheat->AddComponent<lib::qvm::UIButton>();
    cheat->SetActive(false);
    look.cheat = cheat;
    return look;
}

void MissionRowLook::Assign(UIMission* row) const {
    row->icon = icon;
    row->txtsDescription = {description};
    row->doingGroup = doingGroup;
    row->slider = slider;
    row->txtProgress = progress;
    row->claimGroup = claimGroup;
    row->completeGroup = completeGroup;
    row->cheat = cheat;
    // Each call adds listeners, so call this once per look; a second call would make one tap run
    // OnClick twice. The listeners check that the row still exists before they use it.
    engine::Ref<UIMission> self(row);
    if (claim)
        claim->onClick.AddListener([self] {
            if (UIMission* r = self.Get()) r->OnClick();
        });
    if (cheatButton)
        cheatButton->onClick.AddListener([self] {
            if (UIMission* r = self.Get()) r->Cheat();
        });
}

GameObject* IntroArt(GameObject* window) {
    GameObject* art = W::Image(window, "Art", "ui/panel", {760, 420}, {0, 230});
    art->GetComponent<engine::Image>()->color = {0.86f, 0.92f, 1.0f, 1};
    return art;
}

HomeIconLook HomeIconLook::Build(GameObject* parent, const std::string& name, const std::string& sprite,
                                 Vector2 pictureSize) {
    HomeIconLook look;
    look.root = W::Image(parent, name, "ui/booster_button", {170, 170}, {0, 0});
    look.picture = W::Image(look.root, "Icon", sprite, pictureSize, {0, 16});
    // The time strip covers y from -108 to -52 and so hangs 23 units below the button, whose lower
    // edge is at -85. The picture sits 16 above the centre to make room for it.
    GameObject* time = W::Image(look.root, "Time", "ui/toast", {180, 56}, {0, -80});
    look.time = W::Label(time, "TxtTime", "", {170, 46}, {0, 2}, 30);
    look.noti = W::Image(look.root, "Notice", "ui/badge_count", {60, 60}, {62, 62});
    look.notiTxt = W::Label(look.noti, "Count", "", {56, 50}, {0, 0}, 32);
    look.noti->SetActive(false);
    return look;
}

void HomeIconLook::Assign(MissionHomeIcon* icon) const {
    // This has to happen before the icon's Awake, which adds the tap listener only if `button` is
    // already set.
    icon->button = root->AddComponent<lib::qvm::UIButton>();
    icon->txtTime = time;
    icon->noti = noti;
    icon->notiTxt = notiTxt;
}

namespace {
constexpr const char* TOOLTIP_REWARD = "Missions/TooltipReward";
constexpr Vector2 BUBBLE{560, 270};
}  // namespace

void RegisterChestToolTip(const std::string& templateName) {
    // The reward item has one fixed name, while the tooltip's name comes from the caller, so
    // tooltips registered under different names share the same item.
    RegisterOnce(TOOLTIP_REWARD, [](GameObject* parent) {
        auto* view = Tournament::RewardInfoView::Create(parent, "TooltipReward", {0, 0}, 80, 30);
        if (engine::Label* l = view->amount.Get()) {
            l->color = INK;
            l->outlineWidth = 0;
            l->GetRectTransform()->anchoredPosition = {0, -52};
        }
        if (engine::Image* icon = view->icon.Get()) icon->GetRectTransform()->anchoredPosition = {0, 12};
        return view->GetGameObject();
    });
    RegisterOnce(templateName, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("ChestToolTip", parent);
        root->GetRectTransform()->sizeDelta = {10, 10};
        auto* group = root->AddComponent<engine::CanvasGroup>();
        // The tooltip starts fully transparent, so a new one is not seen until its alpha is
        // raised.
        group->alpha = 0;
        group->blocksRaycasts = false;  // a tap on the bubble goes to what is under it
        GameObject* bubble = W::Image(root, "Content", "ui/tooltip", BUBBLE, {0, 0});
        // The text's box covers y from 45 to 115 and the items' box below from -105 to 45. They
        // meet without overlapping, so a taller text needs the items moved down.
        engine::Label* text = Dark(bubble, "TxtDescription", {BUBBLE.x - 50, 70}, {0, BUBBLE.y / 2 - 55}, 32);
        GameObject* items = GameObject::CreateUI("Items", bubble);
        items->GetRectTransform()->sizeDelta = {BUBBLE.x - 40, 150};
        items->GetRectTransform()->anchoredPosition = {0, -30};
        auto* layout = items->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 18;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        GameObject* down = Picture("ArrowDown", root, "ui/tooltip_arrow", {56, 36});
        GameObject* up = Picture("ArrowUp", root, "ui/tooltip_arrow", {56, 36});
        // Both arrows use the same picture, turned half round for the upward one. They are handed
        // to the tooltip separately, and neither is placed here.
        up->GetTransform()->SetLocalEulerAngles({0, 0, 180});
        engine::ConstructionScope scope;
        auto* tip = root->AddComponent<UIChestToolTip>();
        tip->canvasGroup = group;
        tip->content = bubble->GetRectTransform();
        tip->txtDescription = text;
        tip->itemContainer = items;
        tip->itemTemplate = TOOLTIP_REWARD;
        tip->downArrow = down->GetRectTransform();
        tip->upArrow = up->GetRectTransform();
        // The bubble's edge meets the arrow: its centre half a bubble and an arrow from the point.
        tip->offsetY = BUBBLE.y / 2 + 34;
        return root;
    });
}

// Registers the template itself, so callers need no set-up and may call it repeatedly. The result
// is null when no object could be made from the template.
UIChestToolTip* MakeChestToolTip(const std::string& templateName, GameObject* parent) {
    RegisterChestToolTip(templateName);
    GameObject* go = engine::Templates::Instantiate(templateName, parent);
    return go ? go->GetComponent<UIChestToolTip>() : nullptr;
}

}  // namespace KRV::MissionScreens
