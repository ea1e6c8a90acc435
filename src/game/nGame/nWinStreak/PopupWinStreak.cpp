/*
 * Runs the win streak popup: a column of milestone rows with chests, a fill bar beside them and a
 * balloon that travels to the current streak. SShow builds the rows once and sets the scene as it
 * was last shown, from the manager's prevWinStreak and prevMaxWinStreak; ShowAnimation then moves
 * it to the present streak and stores the new values for the next opening. Positions are counted
 * in milestone ids, which must run from 1 in list order, because an id also serves as row number
 * and as a share of the bar. Rows claim their chests through the manager.
 */
#include "game/nGame/nWinStreak/PopupWinStreak.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenShortcuts.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nWinStreak/WinstreakManager.h"

using engine::GameObject;
using nGame::nData::PersistentData;

// --- balloon -----------------------------------------------------------------------------------------

void WinStreakBalloon::Awake() {
    // This is a first value taken from the parent's height; InitMilestone replaces it with the
    // height of the track.
    if (engine::Transform* parent = GetTransform()->Parent())
        if (engine::RectTransform* rect = parent->GetGameObject()->GetRectTransform()) maxHeight = rect->sizeDelta.y;
}

// Each further balloon is scaled up by another tenth of the distance from 1, so the group spreads
// while it grows or shrinks and is even at rest. At size 1.2 the third balloon gets 1.2 + 0.2 *
// 0.1 * 2 = 1.24; at 0.5 it gets 0.6.
void WinStreakBalloon::UpdateBallonSize(float size) {
    for (size_t i = 0; i < balloons.size(); ++i)
        if (engine::Transform* b = balloons[i].Get()) {
            const float s = size + std::abs(size - 1) * 0.1f * static_cast<float>(i);
            b->SetLocalScale({s, s, 1});
        }
    currentSize = size;
}

void WinStreakBalloon::UpdateHeight(float progress) {
    if (engine::RectTransform* rect = GetGameObject()->GetRectTransform())
        rect->anchoredPosition = {rect->anchoredPosition.x, maxHeight * progress};
    currentProgess = progress;
}

// The shadow shrinks evenly with height: half of MAX_SHADOW_HEIGHT gives scale 0.5, and anything
// above the maximum gives 0. The callers set the height first, then refresh the shadow.
void WinStreakBalloon::UpdateShadow() {
    const float h = Height();
    const float s = h > MAX_SHADOW_HEIGHT ? 0.0f : 1 - h / MAX_SHADOW_HEIGHT;
    if (engine::Transform* t = shadow.Get()) t->SetLocalScale({s, s, 1});
}

void WinStreakBalloon::SetProgress(float progress) {
    UpdateBallonSize(1);
    UpdateHeight(progress);
    UpdateShadow();
}

// Called for each step of the scroll. A running Settle is stopped first, since it would pull the
// size back to 1 while this pushes it away. The direction comes from the old currentProgess, so it
// must be read before UpdateHeight overwrites it; an unchanged progress counts as going down.
void WinStreakBalloon::Move(float progress) {
    if (settle) StopCoroutine(settle);
    settle = {};
    MoveBalloonSize(currentProgess < progress);
    UpdateHeight(progress);
    UpdateShadow();
}

void WinStreakBalloon::MoveBalloonSize(bool isUp) {
    const float step = engine::Time::DeltaTime() * SCALE_SPEED;
    if (isUp && currentSize < 1.2f)
        UpdateBallonSize(std::min(1.2f, currentSize + step));
    else if (!isUp && currentSize > 0.5f)
        UpdateBallonSize(std::max(0.5f, currentSize - step));
}

void WinStreakBalloon::Stop() {
    if (!settle && GetGameObject()->ActiveInHierarchy()) settle = StartCoroutine(Settle());
}

// The last step snaps to exactly 1, without which the float comparison in the loop might never
// end. With a step of 0.02, size 1.05 goes to 1.03, 1.01 and then 1. Clearing the handle
// afterwards lets Stop start a new run.
engine::Routine WinStreakBalloon::Settle() {
    while (currentSize != 1) {
        const float step = engine::Time::DeltaTime() * SCALE_SPEED;
        UpdateBallonSize(std::abs(currentSize - 1) <= step ? 1.0f : currentSize + (currentSize < 1 ? step : -step));
        co_await engine::NextFrame{};
    }
    settle = {};
}

namespace KRV::Winstreak {

namespace {
WinStreakConfig* Data() {
    return WinstreakManager::DataHandler();
}
}  // namespace

// --- rows --------------------------------------------------------------------------------------------

void WinStreakLayer::Awake() {
    engine::Ref<WinStreakLayer> self(this);
    if (lib::qvm::UIButton* claim = buttonClaim.Get())
        claim->onClick.AddListener([self] {
            if (self) self->UnlockChest();
        });
    if (lib::qvm::UIButton* chest = buttonChest.Get())
        chest->onClick.AddListener([self] {
            if (self) self->ShowChestToolTip();
        });
}

// The claim button starts hidden; the popup brings it up through UpdateButton, for some rows only
// when the scroll passes them.
void WinStreakLayer::SetLevel(int value) {
    level = value;
    if (buttonClaim) buttonClaim->GetGameObject()->SetActive(false);
    UpdateUI();
}

// Level 0 or a level without a milestone leaves the row as it is. The chest is created once, while
// its opened state is read from the config on each call.
void WinStreakLayer::UpdateUI() {
    WinStreakConfig* config = Data();
    const WinStreakConfig::Data* m = config && level != 0 ? config->GetConfig(level) : nullptr;
    if (!m) return;
    data = *m;
    if (!myChest) InitChest();
    if (milestoneTxt) milestoneTxt->SetText(std::to_string(level));
    const bool claimed = config->IsClaimed(*m);
    if (ChestUI* chest = myChest.Get()) chest->SetOpened(claimed);
    if (collectedMilestone) collectedMilestone->SetActive(claimed);
}

// Needs data, so UpdateUI sets that first. If the slot or the chest's config is missing, myChest
// stays empty and the next UpdateUI tries again.
void WinStreakLayer::InitChest() {
    if (!data || !chestPos) return;
    const auto* chest = nGame::nConfig::GameAllConfig::Instance().GetChestConfig(data->chestType);
    if (!chest) return;
    GameObject* go = engine::Templates::Instantiate(chest->chestPrefab, chestPos->GetGameObject());
    if (!go) return;
    myChest = go->GetComponent<ChestUI>();
    if (ChestUI* ui = myChest.Get())
        if (engine::Animator* anim = ui->Animator()) anim->SetEnabled(false);
}

void WinStreakLayer::UpdateButton() {
    if (!buttonClaim) return;
    const bool opened = myChest && myChest->IsOpened();
    // The best streak decides, not the current one, so a chest stays claimable after the streak is
    // lost: with a best of 12 and a current streak of 3, the row for level 10 still shows its
    // button.
    buttonClaim->GetGameObject()->SetActive(!opened && PersistentData::WinStreakMax().Value() >= level);
}

void WinStreakLayer::ShowChestToolTip() {
    if (!data || !myChest || myChest->IsOpened()) return;
    nGame::nGameEvent::EventShowToolTip e;
    e.parent = toolTipPosition.Get();
    e.rewards = data->Rewards();
    nGame::nGameEvent::EventDispatcher::Raise(e);
}

void WinStreakLayer::UnlockChest() {
    WinStreakConfig* config = Data();
    WinstreakManager* manager = WinstreakManager::Instance();
    if (!data || !config || !manager || config->IsClaimed(*data)) return;
    // The row changes its look only after the manager has accepted the claim; a refused claim
    // leaves the button up for another press.
    if (!manager->ClaimMilestone(*data)) return;
    if (ChestUI* chest = myChest.Get()) chest->SetOpened(true);
    if (collectedMilestone) collectedMilestone->SetActive(true);
    if (buttonClaim) buttonClaim->GetGameObject()->SetActive(false);
}

bool WinStreakLayer::OpenAllChest() const {
    WinStreakConfig* config = Data();
    return config && config->OpenAllChest();
}

// --- popup -------------------------------------------------------------------------------------------

void PopupWinStreak::Awake() {
    PopupUI<PopupWinStreak>::Awake();
    if (GameObject* mask = goMask.Get()) mask->SetActive(false);
    nGame::nGameEvent::EventDispatcher::AddListener(this, &PopupWinStreak::OnShowToolTip);
}

void PopupWinStreak::OnDestroy() {
    // The listener was registered with this object's plain pointer, so it has to be removed before
    // the object goes.
    nGame::nGameEvent::EventDispatcher::RemoveListener(this, &PopupWinStreak::OnShowToolTip);
}

void PopupWinStreak::OnShowToolTip(const nGame::nGameEvent::EventShowToolTip& e) {
    // Only while it shows: a hidden popup's tooltip would take the place of the showing panel's.
    if (IsShow()) ShowTooltip(e.parent, e.rewards);
}

void PopupWinStreak::ShowTooltip(engine::Transform* showTransform,
                                 const std::vector<nGame::nConfig::RewardDefinition>& rewards) {
    nUI::nToolTip::ChestToolTip* tip = chestToolTip.Get();
    if (!tip || !showTransform) return;
    tip->Init(rewards);
    tip->Show(showTransform->Position(), true);
}

void PopupWinStreak::OnPointerClick(engine::PointerEventData&) {
    if (nUI::nToolTip::ChestToolTip* tip = chestToolTip.Get()) tip->Hide();
}

// Returns the last milestone in the list that the streak reaches, so the list must rise by level.
// With levels 3, 5 and 10 as ids 1, 2 and 3, a streak of 7 gives 2, and a streak of 2 gives 0,
// meaning none.
int PopupWinStreak::GetMilestoneId(int winStreak) const {
    int id = 0;
    for (const auto& m : milestoneConfigs)
        if (m.level <= winStreak) id = m.id;
    return id;
}

float PopupWinStreak::LerpIdToBarFill(float lerpId) const {
    return milestoneConfigs.empty() ? 0.0f : lerpId / static_cast<float>(milestoneConfigs.size());
}

void PopupWinStreak::InitMilestone() {
    WinStreakConfig* config = Data();
    if (!config || !milestoneContainerRect) return;
    milestoneConfigs = config->configs();
    milestoneHeight = WinStreakLayer::UI_HEIGHT;
    const float count = static_cast<float>(milestoneConfigs.size());
    if (content) content->sizeDelta = {content->sizeDelta.x, milestoneHeight * count + 350 + 500};
    // Track height and row positions use the same step, which makes the bar meet the rows: of four
    // rows, the second sits at 2 of 4 steps, just where id 2 fills the bar to 0.5. Change them
    // together.
    const float height = ROW_STEP * count;
    if (track) track->sizeDelta = {track->sizeDelta.x, height};
    if (engine::Image* fill = fillBar.Get()) {
        engine::RectTransform* rect = fill->GetRectTransform();
        // The fill is 12 units shorter than its background, and the background 12 wider than the
        // fill, which leaves a margin around it.
        rect->sizeDelta = {rect->sizeDelta.x, height - 12};
        if (engine::Transform* back = fill->GetTransform()->Parent())
            back->GetGameObject()->GetRectTransform()->sizeDelta = {rect->sizeDelta.x + 12, height};
    }
    if (WinStreakBalloon* b = balloon.Get()) b->maxHeight = height;
    for (size_t i = 0; i < milestoneConfigs.size(); ++i) {
        GameObject* go = engine::Templates::Instantiate("WinStreakLayer", milestoneContainerRect->GetGameObject());
        auto* row = go ? go->GetComponent<WinStreakLayer>() : nullptr;
        if (!row) continue;
        go->GetRectTransform()->anchoredPosition = {0, ROW_STEP * static_cast<float>(i + 1)};
        row->SetLevel(milestoneConfigs[i].level);
        winStreakLayers.push_back(row);
    }
    isInited = true;
}

void PopupWinStreak::RefreshRows() {
    for (const auto& ref : winStreakLayers)
        if (WinStreakLayer* row = ref.Get()) {
            // UpdateUI goes first because UpdateButton reads the chest's opened state that it
            // sets.
            row->UpdateUI();
            row->UpdateButton();
        }
}

void PopupWinStreak::ScrollTo(float v) {
    if (content) content->anchoredPosition = {0, -milestoneHeight * v};
}

void PopupWinStreak::SShow() {
    WinStreakConfig* config = Data();
    WinstreakManager* manager = WinstreakManager::Instance();
    if (!config || !manager || !config->IsAbleViewPopup()) return;
    // Must come before any GetMilestoneId call below, which would return 0 for an empty list.
    if (!isInited) InitMilestone();
    PopupUI<PopupWinStreak>::SShow();
    curWinStreak = PersistentData::WinStreak().Value();
    const int best = PersistentData::WinStreakMax().Value();
    ScrollTo(static_cast<float>(GetMilestoneId(manager->prevWinStreak)));
    // When the streak is below the best, the bar has no new record to animate, so it starts at the
    // best at once. With streak and best both 10 and a previous maximum of 7, it starts at the
    // milestone for 7 and ShowAnimation raises it.
    if (curWinStreak < best) manager->prevMaxWinStreak = best;
    const int p = GetMilestoneId(manager->prevMaxWinStreak);
    if (fillBar) fillBar->SetFillAmount(LerpIdToBarFill(static_cast<float>(p)));
    const bool nothing = best == 0 && curWinStreak == 0;
    // Rows the bar already covers get their buttons now; those beyond it wait for the animation.
    // With no streak at all, every row is refreshed.
    for (size_t i = 0; i < winStreakLayers.size(); ++i)
        if (WinStreakLayer* row = winStreakLayers[i].Get(); row && (nothing || static_cast<int>(i) < p))
            row->UpdateButton();
    StartCoroutine(ShowAnimation());
    StartCoroutine(PlaceBalloon());
    // A countdown from an earlier opening may still be running, and two would write to the same
    // label.
    if (timer) StopCoroutine(timer);
    timer = StartCoroutine(Timer());
    Analytics::AppEventTracker::OpenEventPopup(Analytics::AppEventTracker::EventsTrack::EVENT_NAME::win_streak, false);
}

void PopupWinStreak::HHide() {
    if (nUI::nToolTip::ChestToolTip* tip = chestToolTip.Get()) tip->Hide();
    PopupUI<PopupWinStreak>::HHide();
    Analytics::AppEventTracker::CloseEventPopup(Analytics::AppEventTracker::EventsTrack::EVENT_NAME::win_streak);
}

engine::Routine PopupWinStreak::PlaceBalloon() {
    co_await engine::NextFrame{};
    WinstreakManager* manager = WinstreakManager::Instance();
    // Uses the streak of the last showing, which ShowAnimation replaces only after its scroll, so
    // the balloon starts from its old height.
    if (WinStreakBalloon* b = balloon.Get(); b && manager)
        b->SetProgress(LerpIdToBarFill(static_cast<float>(GetMilestoneId(manager->prevWinStreak))));
}

engine::Routine PopupWinStreak::ShowAnimation() {
    if (GameObject* mask = goMask.Get()) mask->SetActive(true);
    co_await engine::WaitForSeconds{SHOW_DELAY};
    WinstreakManager* manager = WinstreakManager::Instance();
    if (!manager) co_return;
    const int from = GetMilestoneId(manager->prevWinStreak);
    const int to = GetMilestoneId(curWinStreak);
    const int rows = static_cast<int>(winStreakLayers.size());
    // Without a change of milestone there is nothing to scroll, and the stored values stay as they
    // were: going from 3 to 4 between the same two milestones only raises and lowers the mask.
    if (from != to) {
        // Shared with the tween, which may outlive this routine when the popup goes.
        struct Run {
            int lastMax = 1;
            bool done = false;
        };
        auto run = std::make_shared<Run>();
        // This is a row number counted from 1, used below as index lastMax - 1, so it must not be
        // 0.
        run->lastMax = std::max(1, GetMilestoneId(manager->prevMaxWinStreak));
        engine::Ref<PopupWinStreak> self(this);
        engine::Tweens::Virtual(
            0, 1, SCROLL_TIME,
            [self, from, to, rows, run](float value) {
                PopupWinStreak* popup = self.Get();
                if (!popup) return;
                // Going from id 2 to id 5, half the tween's progress gives 3.5. A lost streak
                // simply runs the same way downwards.
                const float v = static_cast<float>(from) + static_cast<float>(to - from) * value;
                popup->ScrollTo(v);
                const float fill = popup->LerpIdToBarFill(v);
                if (WinStreakBalloon* b = popup->balloon.Get()) b->Move(fill);
                // The bar only grows, as it stands for the best streak, while the balloon follows
                // the current one and may sink.
                if (engine::Image* bar = popup->fillBar.Get(); bar && fill > bar->FillAmount())
                    bar->SetFillAmount(fill);
                // One frame can pass several rows, hence a loop: from lastMax 2, a value of 3.2
                // refreshes rows 2 and 3 and leaves lastMax at 4. The last row is never reached
                // here and gets its button after the wait.
                while (v >= static_cast<float>(run->lastMax) && run->lastMax < rows) {
                    if (WinStreakLayer* row = popup->winStreakLayers[run->lastMax - 1].Get()) row->UpdateButton();
                    ++run->lastMax;
                }
            },
            this)
            .SetEase(engine::Ease::InOutCubic)
            .OnComplete([run] { run->done = true; })
            .OnKill([run] { run->done = true; });
        // The frame keeps `run` alive; the wait reads it through a plain pointer.
        const Run* state = run.get();
        // A killed tween sets done as well, otherwise this wait would not end. It may have stopped
        // short, so the lines below set the final position and fill again.
        co_await engine::WaitUntil{[state] { return state->done; }};
        ScrollTo(static_cast<float>(to));
        const float fill = LerpIdToBarFill(static_cast<float>(to));
        if (engine::Image* bar = fillBar.Get(); bar && bar->FillAmount() < fill) bar->SetFillAmount(fill);
        if (WinStreakBalloon* b = balloon.Get()) b->Stop();
        if (to > 0 && to - 1 < rows)
            if (WinStreakLayer* row = winStreakLayers[to - 1].Get()) row->UpdateButton();
        manager->prevWinStreak = curWinStreak;
        manager->prevMaxWinStreak = std::max(manager->prevMaxWinStreak, curWinStreak);
    }
    if (GameObject* mask = goMask.Get()) mask->SetActive(false);
}

engine::Routine PopupWinStreak::Timer() {
    WinStreakConfig* config = Data();
    if (!config) co_return;
    // Red marks the time when the event itself is over and only claiming is left. The colour is
    // chosen once, when the countdown starts.
    if (engine::Label* label = timeTxt.Get())
        label->color = config->TimeLeftActive() < 0 ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    float t = config->TimeLeftClaimable();
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (t > 0) {
        if (engine::Label* label = timeTxt.Get())
            label->SetText(etc::Utility::ConvertTime(static_cast<int>(std::nearbyint(t))));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, t);
        // Both the config and the time left are fetched anew after each wait, so the display
        // follows the config's own clock instead of adding up waits, and a config that has gone
        // ends the routine.
        config = Data();
        if (!config) co_return;
        t = config->TimeLeftClaimable();
    }
    timer = {};
}

}  // namespace KRV::Winstreak
