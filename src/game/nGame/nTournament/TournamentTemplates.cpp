// The tournament's screens, built from code in the game's popup look: the
// ranking panel with its rows and tooltip, the intro popup and the home icon.
#include "engine/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "game/nGame/nTournament/PanelTournament.h"
#include "game/nGame/nTournament/PopupTournamentIntro.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTournament/TournamentHomeIcon.h"
#include "game/nGame/nTournament/TournamentManager.h"
#include "game/nUI/TemplateParts.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace KRV::Tournament {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using W = nUI::nSetting::PopupWidgets;
using nUI::TemplateParts::RegisterOnce;

namespace {

const Color INK{0.16f, 0.22f, 0.42f, 1};
const Color GOLD{1.0f, 0.78f, 0.18f, 1};
const Color SILVER{0.80f, 0.84f, 0.90f, 1};
const Color BRONZE{0.86f, 0.55f, 0.30f, 1};
const Color ROW_BOT{0.93f, 0.95f, 1.0f, 1};
const Color ROW_PLAYER{0.72f, 0.93f, 0.55f, 1};

constexpr Vector2 WINDOW{980, 1660};
constexpr Vector2 ROW{860, 112};
constexpr float ROW_SPACING = 10;
// Heights measured from the window's centre. The list is 300 + 620 = 920 high and its middle lies
// at (300 - 620) / 2 = -160.
constexpr float LIST_TOP = 300, LIST_BOTTOM = -620;

template <typename P>
void CloseButton(GameObject* window, Vector2 size) {
    // Positions count from the window's centre, so the button's middle sits 70 units in from the
    // right and top edges. For WINDOW that is {420, 760}, and the 120-unit icon keeps 10 units of
    // margin. P must have an OnClickClose member.
    GameObject* go = W::Image(window, "BtnClose", "ui/icon_close", {120, 120}, {size.x / 2 - 70, size.y / 2 - 70});
    W::OnClick(go, &P::OnClickClose);
}

RewardInfoView* RewardWidget(GameObject* parent, const std::string& name, Vector2 at, float iconSize,
                             float fontSize = 36) {
    return RewardInfoView::Create(parent, name, at, iconSize, fontSize);
}

// The medals of ranks 1-3: a coloured star with the rank on it.
GameObject* Medal(GameObject* parent, int rank, Color color, float x) {
    GameObject* go = W::Image(parent, "Medal" + std::to_string(rank), "ui/icon_star", {96, 96}, {x, 0});
    go->GetComponent<engine::Image>()->color = color;
    engine::Label* n = W::Label(go, "Number", std::to_string(rank), {60, 50}, {0, -4}, 36);
    n->outlineWidth = 2;
    return go;
}

// Builds the same row for bots and for the player; `player` changes nothing but the background
// tint. Both row templates and the panel's floating row come from here, so a change of layout
// reaches all three.
GameObject* Record(GameObject* parent, const std::string& name, bool player) {
    GameObject* root = W::Image(parent, name, "ui/panel", ROW, {0, 0});
    auto* bg = root->GetComponent<engine::Image>();
    bg->color = player ? ROW_PLAYER : ROW_BOT;
    engine::ConstructionScope scope;
    auto* row = root->AddComponent<TournamentRecord>();
    row->background = bg;
    // The row's left edge counted from its centre: -860 / 2 = -430, which puts the rank and the
    // medals at x = -360.
    const float left = -ROW.x / 2;
    row->txtRank = W::DarkLabel(root, "TxtRank", {100, 70}, {left + 70, 0}, 44);
    // The three medals lie on top of each other and on the rank number. That works because SetRank
    // shows either one medal or the number. The order of the list matters, since SetRank picks the
    // medal by rank - 1.
    row->topGOs = {Medal(root, 1, GOLD, left + 70), Medal(root, 2, SILVER, left + 70),
                   Medal(root, 3, BRONZE, left + 70)};
    row->txtName = W::DarkLabel(root, "TxtName", {380, 70}, {left + 340, 0}, 40, engine::Label::HorizontalAlign::Left);
    row->txtName->richText = false;  // a player's name shows as typed
    RewardInfoView* reward = RewardWidget(root, "Reward", {150, 8}, 80, 30);
    // The button has to sit on the reward widget's own object: SetupReward finds it there with
    // GetComponent to enable it for chests and disable it for single items.
    auto* press = reward->GetGameObject()->AddComponent<lib::qvm::UIButton>();
    // The listener keeps a Ref and tests it on each press, so a press that arrives after the row
    // is gone does nothing.
    engine::Ref<TournamentRecord> self = row;
    press->onClick.AddListener([self] {
        if (self) self->ShowToolTip();
    });
    row->reward = reward;
    W::Image(root, "ScoreIcon", "ui/icon_star", {56, 56}, {ROW.x / 2 - 170, 0});
    row->txtScore =
        W::DarkLabel(root, "TxtScore", {130, 70}, {ROW.x / 2 - 75, 0}, 42, engine::Label::HorizontalAlign::Left);
    root->AddComponent<engine::CanvasGroup>();
    return root;
}

std::string StreakText(const TournamentStreak& s, bool last) {
    // A streak of 3 reads "3", or "3+" when it is the last step, because longer streaks have no
    // step of their own.
    return std::to_string(s.streak) + (last ? "+" : "");
}

}  // namespace

// Registers one builder per template name. A builder gets the parent, makes the whole object tree
// under it, fills the component's references and returns the root object. The names must match the
// ones used to instantiate the templates.
void PanelTournament::RegisterTemplates() {
    RegisterOnce(TournamentRecord::BOT_TEMPLATE, [](GameObject* parent) { return Record(parent, "RecordBot", false); });
    RegisterOnce(TournamentRecord::PLAYER_TEMPLATE,
                 [](GameObject* parent) { return Record(parent, "RecordPlayer", true); });
    RegisterOnce(TOOLTIP_REWARD_TEMPLATE, [](GameObject* parent) {
        RewardInfoView* view = RewardWidget(parent, "TooltipReward", {0, 0}, 90, 32);
        return view->GetGameObject();
    });
    // One window serves both the running and the finished tournament. activeObjs collects the
    // parts for the first state and finishObjs those for the second. They use the same space, for
    // example the description and the two buttons all sit at y = -830 + 110 = -720, so showing
    // both sets at once would draw them over each other.
    RegisterOnce(TEMPLATE, [](GameObject* parent) {
        GameObject* root = GameObject::CreateUI("PanelTournament", parent);
        GameObject* window = W::Frame(root, WINDOW, "EVENT_TOURNAMENT");
        engine::ConstructionScope scope;
        auto* panel = root->AddComponent<PanelTournament>();
        panel->controls = window->AddComponent<engine::CanvasGroup>();
        CloseButton<PanelTournament>(window, WINDOW);

        // The time left, or "Finished".
        GameObject* timer = W::Image(window, "Timer", "ui/toast", {420, 84}, {0, WINDOW.y / 2 - 150});
        W::Image(timer, "Clock", "ui/icon_timer", {64, 64}, {-160, 2});
        panel->txtTime = W::Label(timer, "TxtTime", "", {300, 70}, {30, 2}, 42);

        // While it runs: the streak bonus and the milestone bar.
        GameObject* streak = W::Image(window, "Streak", "ui/panel", {860, 96}, {0, 560});
        streak->GetComponent<engine::Image>()->color = Color{1.0f, 0.93f, 0.70f, 1};
        W::Image(streak, "Flame", "ui/icon_star", {70, 70}, {-370, 2});
        panel->activeObjs.emplace_back(streak);
        // The chips are made from the config as it is when the panel is built. Without a config
        // the streak box stays, but streakObjs is empty, so code that indexes it has to check its
        // size.
        if (TournamentConfig* config = TournamentManager::Config()) {
            for (size_t i = 0; i < config->streak.size(); ++i) {
                const bool last = i + 1 == config->streak.size();
                GameObject* chip = GameObject::CreateUI("Streak" + std::to_string(i + 1), streak);
                chip->GetRectTransform()->sizeDelta = {740, 80};
                // Every chip gets the same position, so they cover each other and only one is
                // readable at a time. streakObjs keeps the config's order: entry i of the config
                // is chip i.
                chip->GetRectTransform()->anchoredPosition = {30, 2};
                auto* text = W::Localized(chip, "TxtStreak", "TOURNAMENT_STREAK_X", {740, 70}, {0, 0}, 36);
                text->label->color = INK;
                text->label->outlineWidth = 0;
                // The order of the values matters: first the streak, with its plus on the last
                // step, then the multiplier.
                text->SetValues({StreakText(config->streak[i], last), std::to_string(config->streak[i].multiply)});
                panel->streakObjs.emplace_back(chip);
            }
        }
        GameObject* bar = GameObject::CreateUI("Milestone", window);
        bar->GetRectTransform()->anchoredPosition = {0, 420};
        bar->GetRectTransform()->sizeDelta = {860, 150};
        panel->activeObjs.emplace_back(bar);
        W::Image(bar, "Back", "ui/progress_back", {640, 60}, {-90, 0});
        // The fill shares the back's centre and is 12 units smaller both ways, 628 x 48 in 640 x
        // 60, which leaves a rim of 6 units all round.
        engine::Image* fill = W::AddImage(GameObject::CreateUI("Fill", bar), "ui/progress_fill", {628, 48}, {-90, 0});
        // The Filled type is what makes the fill amount cut the picture; with another type the bar
        // would be drawn whole whatever the amount. It starts empty.
        fill->type = engine::Image::Type::Filled;
        fill->fillKeepsBorders = true;
        fill->SetFillAmount(0);
        panel->imgProgress = fill;
        panel->txtProgress = W::Label(bar, "TxtProgress", "", {400, 56}, {-90, 0}, 38);
        panel->reward = RewardWidget(bar, "MilestoneReward", {340, 10}, 120, 36);

        // The ranking; the player's own row floats over it while the tournament runs.
        GameObject* viewGo = W::Image(window, "ScrollView", "ui/panel", {900, LIST_TOP - LIST_BOTTOM},
                                      {0, (LIST_TOP + LIST_BOTTOM) / 2});
        viewGo->GetComponent<engine::Image>()->color = Color{0.55f, 0.68f, 0.90f, 1};
        // Rows are clipped a little inside the frame, so its border stays whole.
        GameObject* port = GameObject::CreateUI("Viewport", viewGo);
        port->GetRectTransform()->StretchToParent();
        // On a stretched rectangle the size is relative to the parent, so -16 takes 8 units off
        // each side: 900 x 920 becomes 884 x 904.
        port->GetRectTransform()->sizeDelta = {-16, -16};
        // The mask clips to the graphic on its own object, which is the Image added on the next
        // line. That image is needed for clipping although it is not drawn itself.
        port->AddComponent<engine::Mask>()->showMaskGraphic = false;
        port->AddComponent<engine::Image>();
        GameObject* contentGo = GameObject::CreateUI("Content", port);
        engine::RectTransform* content = contentGo->GetRectTransform();
        // Anchors and pivot at the top centre make the content grow downwards as rows are added,
        // so the first row stays at the top edge.
        content->anchorMin = {0.5f, 1};
        content->anchorMax = {0.5f, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {ROW.x, 0};
        auto* layout = contentGo->AddComponent<engine::VerticalLayoutGroup>();
        layout->spacing = ROW_SPACING;
        layout->padding.top = 16;
        layout->padding.bottom = 16;
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        // The layout only places the rows and never resizes them; they keep the ROW size that
        // Record gave them.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        // Sets the content's height, which starts at 0, from its rows, and the scroll range
        // follows from it. Ten rows need 10 * 112 + 9 * 10 + 2 * 16 = 1242 units.
        contentGo->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* scroll = viewGo->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->viewport = port->GetRectTransform();
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        panel->scrollView = scroll;
        panel->recordContainer = contentGo;
        // Both states share one list, so the two fields point at the same object and switching
        // either one switches the other.
        panel->botScrollViewActive = viewGo;
        panel->botScrollViewFinish = viewGo;
        // Half a row plus a gap of 10, so 66. A row centred at 300 - 66 = 234 or at -620 + 66 =
        // -554 lies just inside the list's top or bottom edge.
        const float edge = ROW.y / 2 + 10;
        // Two empty objects that only mark those heights. They are children of the window like the
        // floating row, so their positions can be compared with its own directly.
        GameObject* top = GameObject::CreateUI("TopMove", window);
        top->GetRectTransform()->anchoredPosition = {0, LIST_TOP - edge};
        GameObject* bottom = GameObject::CreateUI("BotMove", window);
        bottom->GetRectTransform()->anchoredPosition = {0, LIST_BOTTOM + edge};
        panel->topMove = top->GetTransform();
        panel->botMove = bottom->GetTransform();
        // This row belongs to the window and not to the content, so the layout does not move it
        // and the mask does not clip it. It is made after the scroll view in order to be drawn
        // over it, and starts at the top mark.
        GameObject* floating = Record(window, "PlayerRecord", true);
        floating->GetRectTransform()->anchoredPosition = {0, LIST_TOP - edge};
        panel->playerRecord = floating->GetComponent<TournamentRecord>();
        panel->activeObjs.emplace_back(floating);

        // Once it has ended: the final rank and its reward.
        GameObject* result = GameObject::CreateUI("Result", window);
        // The block reaches from y = 320 to 620. It stands above the list, whose top is at 300, in
        // the room that the streak and the milestone bar take while the tournament runs.
        result->GetRectTransform()->anchoredPosition = {0, 470};
        result->GetRectTransform()->sizeDelta = {860, 300};
        panel->finishObjs.emplace_back(result);
        auto* rankTitle = W::Localized(result, "TxtRankTitle", "RANK", {300, 60}, {-250, 90}, 40);
        rankTitle->label->color = INK;
        rankTitle->label->outlineWidth = 0;
        panel->txtRank = W::Label(result, "TxtRank", "", {300, 140}, {-250, -10}, 110);
        panel->txtRank->color = GOLD;
        panel->txtRank->outlineWidth = 6;
        panel->rewardEndEvent = RewardWidget(result, "RankReward", {220, 10}, 200, 44);
        // This text stands where the reward widget does, around x = 220, so the two are
        // alternatives. Both are children of the result block and disappear with it; which one
        // shows is set through noReward and rewardEndEvent.
        auto* none = W::Localized(result, "NoReward", "TOURNAMENT_NO_REWARD", {420, 160}, {220, 0}, 40);
        none->label->color = INK;
        none->label->outlineWidth = 0;
        panel->noReward = none->GetGameObject();
        // Claim and continue share one position. Both are also in finishObjs, so a pass over that
        // list switches them together, and the choice between them has to be made after it.
        GameObject* claim =
            W::TextButton(window, "BtnClaim", "ui/button_green", "CLAIM", {440, 140}, {0, -WINDOW.y / 2 + 110});
        W::OnClick(claim, &PanelTournament::OnClickClaim);
        GameObject* next =
            W::TextButton(window, "BtnContinue", "ui/button_blue", "CONTINUE", {440, 140}, {0, -WINDOW.y / 2 + 110});
        W::OnClick(next, &PanelTournament::OnClickContinue);
        panel->btnClaim = claim;
        panel->btnCountinue = next;
        panel->finishObjs.emplace_back(claim);
        panel->finishObjs.emplace_back(next);
        auto* description =
            W::Localized(window, "TxtDescription", "TOURNAMENT_DES", {820, 110}, {0, -WINDOW.y / 2 + 110}, 36);
        description->label->color = INK;
        description->label->outlineWidth = 0;
        panel->activeObjs.emplace_back(description->GetGameObject());

        // What a chest of several rewards holds.
        GameObject* tip = W::Image(window, "ToolTip", "ui/tooltip", {420, 170}, {0, 0});
        // The tooltip starts transparent and lets taps through. Its object is active from the
        // beginning, so without blocksRaycasts off it would take taps meant for the rows beneath
        // it. Being made last, it is drawn over the rest of the window.
        auto* group = tip->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = false;
        GameObject* items = GameObject::CreateUI("Items", tip);
        items->GetRectTransform()->sizeDelta = {400, 130};
        auto* itemsLayout = items->AddComponent<engine::HorizontalLayoutGroup>();
        itemsLayout->spacing = 20;
        itemsLayout->childAlignment = engine::TextAnchor::MiddleCenter;
        itemsLayout->childControlWidth = itemsLayout->childControlHeight = false;
        itemsLayout->childForceExpandWidth = itemsLayout->childForceExpandHeight = false;
        // The first entry is ready in advance but hidden. It has the same icon and font size as
        // TOOLTIP_REWARD_TEMPLATE, so entries made from that template line up with it; change both
        // together.
        RewardInfoView* first = RewardWidget(items, "TooltipReward", {0, 0}, 90, 32);
        first->GetGameObject()->SetActive(false);
        panel->toolTip = group;
        panel->tooltipRewards.emplace_back(first);
        return root;
    });
}

void PopupTournamentIntro::RegisterTemplate() {
    RegisterOnce(TEMPLATE, [](GameObject* parent) {
        const Vector2 size{880, 1080};
        GameObject* root = GameObject::CreateUI("PopupTournamentIntro", parent);
        GameObject* window = W::Frame(root, size, "EVENT_TOURNAMENT");
        engine::ConstructionScope scope;
        auto* popup = root->AddComponent<PopupTournamentIntro>();
        CloseButton<PopupTournamentIntro>(window, size);
        // The trophy and the two stars are children of this box, so their positions count from its
        // centre at y = 200. The gold star at {-200, 120} therefore stands at {-200, 320} in the
        // window.
        GameObject* glow = W::Image(window, "Glow", "ui/panel", {560, 380}, {0, 200});
        glow->GetComponent<engine::Image>()->color = Color{0.55f, 0.68f, 0.90f, 1};
        W::Image(glow, "Trophy", "item/chest_red", {300, 300}, {0, 10});
        W::Image(glow, "Gold", "ui/icon_star", {120, 120}, {-200, 120})->GetComponent<engine::Image>()->color = GOLD;
        W::Image(glow, "Silver", "ui/icon_star", {100, 100}, {210, 110})->GetComponent<engine::Image>()->color = SILVER;
        auto* text = W::Localized(window, "TxtDescription", "TOURNAMENT_DES", {760, 160}, {0, -80}, 42);
        text->label->color = INK;
        text->label->outlineWidth = 0;
        GameObject* timer = W::Image(window, "Timer", "ui/toast", {420, 84}, {0, -220});
        W::Image(timer, "Clock", "ui/icon_timer", {64, 64}, {-160, 2});
        // Starts empty and is the one part of the tree that the popup keeps a reference to; the
        // other texts are set here once.
        popup->txtTimeCounter = W::Label(timer, "TxtTime", "", {300, 70}, {30, 2}, 42);
        GameObject* play = W::TextButton(window, "BtnPlay", "ui/button_green", "PLAY", {440, 140}, {0, -400});
        W::OnClick(play, &PopupTournamentIntro::OnClickPlay);
        return root;
    });
}

void TournamentHomeIcon::RegisterTemplate() {
    RegisterOnce(TEMPLATE, [](GameObject* parent) {
        // The background image is the root itself, and the button is added to the same object
        // further down, so the whole icon is the tap area.
        GameObject* root = W::Image(parent, "TournamentHomeIcon", "ui/booster_button", {170, 170}, {0, 0});
        engine::ConstructionScope scope;
        auto* icon = root->AddComponent<TournamentHomeIcon>();
        W::Image(root, "Picture", "item/chest_red", {120, 120}, {0, 14});
        GameObject* star = W::Image(root, "Star", "ui/icon_star", {70, 70}, {-50, 50});
        star->GetComponent<engine::Image>()->color = GOLD;
        GameObject* rank = W::Image(root, "Rank", "ui/badge_count", {96, 60}, {56, 62});
        icon->txtRank = W::Label(rank, "TxtRank", "", {90, 50}, {0, 2}, 30);
        GameObject* time = W::Image(root, "Time", "ui/toast", {180, 56}, {0, -78});
        icon->txtTime = W::Label(time, "TxtTime", "", {170, 46}, {0, 2}, 30);
        icon->notice = W::Image(root, "Notice", "ui/notice_dot", {48, 48}, {-66, -40});
        // The once-per-tournament free lives, announced over the icon.
        GameObject* banner = W::Image(root, "Free", "ui/tooltip", {230, 150}, {0, 150});
        // The banner is hidden by its alpha and not by deactivating it. With blocksRaycasts off it
        // takes no taps while it lies over the icon.
        auto* group = banner->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        group->blocksRaycasts = false;
        icon->free = group;
        W::Localized(banner, "TxtFree", "TOURNAMENT_FREE_LIVES", {210, 40}, {0, 46}, 28);
        RewardInfoView* heart = RewardWidget(banner, "HeartTimeReward", {0, -10}, 70, 28);
        // The amount is a time in seconds, converted because the reward takes an int. It comes
        // from a constant, so drawing it once at build time is enough.
        heart->Show({nGame::nConfig::TypeReward::heart_unlimited, static_cast<int>(FREE_LIVES_SECONDS)});
        icon->heartTimeReward = heart;
        engine::Ref<TournamentHomeIcon> self = icon;
        root->AddComponent<lib::qvm::UIButton>()->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
        return root;
    });
}

}  // namespace KRV::Tournament
