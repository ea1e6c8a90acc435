/*
 * Runs the ice quest popup as coroutines around a few stored values. Show either plays the search
 * for players or goes straight to RefreshMainEvent, which sets the group down at once or starts
 * StepAnimation to play the latest jump. One handle, sequence, holds the search or the step, and
 * timer holds the countdown; each is stopped before its next run starts and when the panel closes.
 * currentPlayer keeps the number last shown, so that a step can count from it to the stored one.
 */
#include "game/nGame/nIceQuest/PanelIceQuest.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/anim/Animator.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nIceQuest/IceQuestHomeIcon.h"
#include "game/nGame/nIceQuest/IceQuestManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"

namespace KRV::IceQuest {

using nGame::nData::PersistentData;
using EVENT = Analytics::AppEventTracker::EventsTrack::EVENT_NAME;
using nLocalization::LocalizationController;

namespace {
IceQuestConfig* Data() {
    return IceQuestManager::DataHandler();
}

bool Eliminated() {
    return PersistentData::IceQuestLose().Value();
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

std::string OfHundred(int n) {
    return std::to_string(n) + "/" + std::to_string(IceQuestConfig::PLAYERS);
}

void SetScale(engine::GameObject* go, float s) {
    if (go) go->GetTransform()->SetLocalScale({s, s, 1});
}
}  // namespace

// The arguments are taken by value because the coroutine outlives the call that starts it. left is
// asked again after each wait instead of subtracting the waited time, so a late frame corrects
// itself. When left starts at 0 or below, the loop is skipped and the zero and onEnd follow
// without a wait.
engine::Routine CountDown(engine::Ref<engine::Label> label, std::function<float()> left, std::function<void()> onEnd) {
    float t = left();
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (t > 0) {
        if (engine::Label* l = label.Get()) l->SetText(etc::Utility::ConvertTime(static_cast<int>(std::nearbyint(t))));
        // The wait is rebuilt from wait.seconds on each turn, so an interval changed by
        // UpdateClock counts from the next turn on.
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        t = left();
        etc::ClockExtension::UpdateClock(wait, t);
    }
    if (engine::Label* l = label.Get()) l->SetText(etc::Utility::ConvertTime(0));
    // Runs after the zero is written, so a text that onEnd puts on the same label, as
    // RefreshTime's callback does, stays.
    if (onEnd) onEnd();
}

void PanelIceQuest::Start() {
    RefreshTime();
    // -1 marks a count not read yet. The field is static, so a panel created later still starts
    // from the number last shown.
    if (currentPlayer == -1) currentPlayer = PersistentData::IceQuestPlayerCurrent().Value();
}

void PanelIceQuest::SShow() {
    if (IceQuestManager* manager = IceQuestManager::Instance()) manager->ShowIceQuest();
}

void PanelIceQuest::Show() {
    // The qualified call runs the base popup's show; a plain SShow() would go to the override
    // above and so to the manager.
    PopupUI<PanelIceQuest>::SShow();
    if (currentPlayer == -1) currentPlayer = PersistentData::IceQuestPlayerCurrent().Value();
    RefreshTime();
    // A stopped StepAnimation cannot clear its own flag, so isStepRunning is reset here; left
    // true, it would make OnClickContinue ignore each tap.
    if (sequence) StopCoroutine(sequence);
    isStepRunning = false;
    if (engine::GameObject* close = btnClose.Get()) close->SetActive(IsFoundPlayer);
    if (IsFoundPlayer)
        RefreshMainEvent();
    else
        sequence = StartCoroutine(FindSequence());
    Analytics::AppEventTracker::OpenEventPopup(EVENT::ice_quest, IsAutoShow);
}

void PanelIceQuest::HHide() {
    if (sequence) StopCoroutine(sequence);
    if (timer) StopCoroutine(timer);
    isStepRunning = false;
    PopupUI<PanelIceQuest>::HHide();
    if (IceQuestManager* manager = IceQuestManager::Instance()) manager->CheckHomeIcon();
    // Holds only for the view that directly follows the search; after closing, RefreshMainEvent
    // may play steps again.
    isEndFindPlayer = false;
    Analytics::AppEventTracker::CloseEventPopup(EVENT::ice_quest);
}

void PanelIceQuest::RefreshTime() {
    if (timer) StopCoroutine(timer);
    IceQuestConfig* data = Data();
    if (!data) return;
    // The first label counts the event's time only while some is left, the player is still in and
    // the reward is not collected. Otherwise the second label counts GetTimeInterval.
    const bool running = data->TimeLeft() > 0 && !Eliminated() && !PersistentData::IceQuestCollectedReward().Value();
    // Each countdown sits on its own plate; only the one counting shows.
    if (txtTime) txtTime->GetTransform()->Parent()->GetGameObject()->SetActive(running);
    if (txtTime2) txtTime2->GetTransform()->Parent()->GetGameObject()->SetActive(!running);
    // The end callback holds a Ref, because the panel may be gone by the time the countdown runs
    // out.
    engine::Ref<PanelIceQuest> self(this);
    if (running)
        timer = StartCoroutine(CountDown(
            txtTime, [] { return Data() ? Data()->TimeLeft() : 0.0f; },
            [self] {
                PanelIceQuest* p = self.Get();
                if (!p) return;
                SetText(p->txtTime, LocalizationController::GetText("Finished"));
                p->RefreshMainEvent();
            }));
    else
        timer = StartCoroutine(CountDown(txtTime2, [] { return Data() ? Data()->GetTimeInterval() : 0.0f; }, {}));
}

void PanelIceQuest::ShowHint(engine::GameObject* hint, std::function<void()> done) {
    if (!hint) return;
    hint->SetActive(true);
    SetScale(hint, 0);
    // OutBack overshoots full size a little before settling. done waits for the end of the tween,
    // which is how FindSequence accepts a tap only once its hint is fully shown.
    engine::Tweens::Scale(hint->GetTransform(), 1.0f, 0.2f).SetEase(engine::Ease::OutBack).OnComplete(std::move(done));
}

engine::Routine PanelIceQuest::Appear(engine::Ref<engine::Image> avatar) {
    engine::Image* image = avatar.Get();
    if (!image) co_return;
    engine::RectTransform* rect = image->GetRectTransform();
    // The hop is an offset from this position, which is restored at the end so that repeated
    // searches do not shift the avatar.
    const engine::Vector2 home = rect->anchoredPosition;
    constexpr float TIME = 0.2f;
    float t = 0;
    while (t < TIME) {
        co_await engine::NextFrame{};
        // image and rect are raw pointers into an object that may be destroyed during the wait, so
        // the Ref is tested before they are used again.
        if (!avatar) co_return;
        t = std::min(TIME, t + engine::Time::DeltaTime());
        const float k = t / TIME;
        float y = 0, sy = 1;
        // Three phases: rise and stretch, fall and squash, then back to full height. At t = 0.04,
        // k is 0.2, so y is 15 and sy 1.0; at t = 0.12, k is 0.6, so y is 15 again on the way down
        // and sy 0.95. The phases meet at the same values, so nothing jumps.
        if (k < 0.4f) {
            y = FIND_RISE * (k / 0.4f);
            sy = 0.9f + 0.2f * (k / 0.4f);
        } else if (k < 0.8f) {
            y = FIND_RISE * (1 - (k - 0.4f) / 0.4f);
            sy = 1.1f - 0.3f * ((k - 0.4f) / 0.4f);
        } else {
            sy = 0.8f + 0.2f * ((k - 0.8f) / 0.2f);
        }
        image->color = {1, 1, 1, k};
        rect->anchoredPosition = home + engine::Vector2{0, y};
        rect->SetLocalScale({1, sy, 1});
    }
    rect->anchoredPosition = home;
    rect->SetLocalScale({1, 1, 1});
}

engine::Routine PanelIceQuest::FindSequence() {
    // Taps are refused from here until the closing hint has popped up.
    isFindComplete = false;
    IceQuestConfig* data = Data();
    SetText(findPlayerName, IceQuestPlayer::Initial());
    // A copy is shuffled, so botAvatars keeps its own order while the avatars turn up in a
    // different one.
    std::vector<engine::Ref<engine::Image>> order = botAvatars;
    for (const auto& ref : order)
        if (engine::Image* a = ref.Get()) {
            a->sprite = data ? data->GetRandomAvatar() : std::string();
            a->color = {1, 1, 1, 0};
        }
    for (size_t i = 0; i < order.size(); ++i)
        std::swap(order[i], order[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(order.size())))]);
    if (engine::GameObject* hint = TapToContinue1.Get()) {
        SetScale(hint, 0);
        hint->SetActive(false);
    }
    SetText(playerFindCount, OfHundred(0));
    if (engine::GameObject* g = groupFind.Get()) g->SetActive(true);
    engine::Ref<PanelIceQuest> self(this);
    // Holds the search back while another panel lies on top. A destroyed panel or a missing
    // GUIManager makes the condition false and ends the wait.
    co_await engine::WaitWhile{[self] {
        nUI::GUIManager* gui = nUI::GUIManager::Instance();
        return self && gui && gui->TopPanel() != self.Get();
    }};
    if (groupFind)
        if (auto* anim = groupFind->GetComponent<engine::Animator>()) anim->SetTrigger("FadeIn");
    co_await engine::WaitForSeconds{0.4f};
    engine::Ref<engine::Label> counter = playerFindCount;
    engine::Tweens::Virtual(
        0, static_cast<float>(IceQuestConfig::PLAYERS), FIND_TIME,
        [counter](float v) {
            if (engine::Label* l = counter.Get()) l->SetText(OfHundred(static_cast<int>(v)));
        },
        this);
    // Spreads the avatars over FIND_TIME, in step with the counter: ten of them start 0.2 seconds
    // apart. The empty case avoids a division by zero.
    const float each = order.empty() ? FIND_TIME : FIND_TIME / static_cast<float>(order.size());
    for (const auto& ref : order) {
        // Appear runs on its own and is not awaited; the loop only spaces the starts.
        StartCoroutine(Appear(ref));
        co_await engine::WaitForSeconds{each};
    }
    SetText(playerFindCount, OfHundred(IceQuestConfig::PLAYERS));
    ShowHint(TapToContinue1.Get(), [self] {
        if (PanelIceQuest* p = self.Get()) p->isFindComplete = true;
    });
}

void PanelIceQuest::OnClickFindComplete() {
    if (!isFindComplete) return;
    isFindComplete = false;  // one confirmation per sequence
    IsFoundPlayer = true;
    isEndFindPlayer = true;
    if (engine::GameObject* g = groupFind.Get()) g->SetActive(false);
    if (engine::GameObject* close = btnClose.Get()) close->SetActive(true);
    // The reset comes before currentPlayer is read and the view refreshed, so that both pick up
    // the values it leaves.
    if (IceQuestConfig* data = Data()) data->TryResetEvent();
    IceQuestHomeIcon::cacheProgress = 0;  // the new run's bar starts empty
    currentPlayer = PersistentData::IceQuestPlayerCurrent().Value();
    RefreshTime();
    RefreshMainEvent();
}

void PanelIceQuest::OnClickContinue() {
    if (isStepRunning) return;
    // One tap handler serves both views: while the search group is visible the tap confirms the
    // search, and OnClickFindComplete ignores it if that is still running.
    if (groupFind && groupFind->ActiveSelf()) {
        OnClickFindComplete();
        return;
    }
    HHide();
}

void PanelIceQuest::RefreshMainEvent() {
    IceQuestConfig* data = Data();
    if (!data) return;
    if (engine::GameObject* hint = tapToContinue2.Get()) {
        SetScale(hint, 0);
        hint->SetActive(false);
    }
    if (IceQuestPlayer* p = player.Get()) p->Init();
    if (engine::GameObject* f = failed.Get()) f->SetActive(false);
    const int progress = data->Progress();
    // At progress 0 the full field is shown and at the last step the winners' count. In between it
    // is the number last shown, which StepAnimation then moves to the stored one.
    const int shown = progress == 0 ? IceQuestConfig::PLAYERS : progress == STEP ? data->PlayerWin() : currentPlayer;
    SetText(playerRemain, OfHundred(shown));
    IceQuestManager* manager = IceQuestManager::Instance();
    if (!manager || !manager->isOpenPopupInNextHome || isEndFindPlayer) {
        // An eliminated player is drawn one step further, on the spot the failed jump led to: a
        // loss at progress 3 gives Place(4), the box with index 3.
        SetLevel(progress + (Eliminated() ? 1 : 0));
        // Nothing to play: the view can be left at once.
        ShowHint(tapToContinue2.Get(), {});
    } else {
        // Two step animations at once would both move the group and the counter, so the earlier
        // run ends first.
        if (sequence) StopCoroutine(sequence);
        sequence = StartCoroutine(StepAnimation());
    }
    SetText(levelProgress, std::to_string(progress) + "/" + std::to_string(STEP));
    if (engine::GameObject* c = context2.Get()) c->SetActive(Eliminated());
}

void PanelIceQuest::Place(int n) {
    const int count = std::clamp(n, 0, STEP);
    // Boxes behind the group disappear. With n = 3, indexes 0 and 1 are hidden and the group
    // stands on index 2; with n = 9, all eight boxes are hidden and the group stands at endPoint.
    for (size_t i = 0; i < boxList.size(); ++i)
        if (IceQuestBox* box = boxList[i].Get()) box->GetGameObject()->SetActive(static_cast<int>(i) + 1 >= count);
    engine::RectTransform* at = nullptr;
    if (n <= 0)
        at = startPoint.Get();
    else if (n < STEP && count - 1 < static_cast<int>(boxList.size()) && boxList[static_cast<size_t>(count - 1)])
        at = boxList[static_cast<size_t>(count - 1)]->JumpTo();
    else
        at = endPoint.Get();
    if (IceQuestPlayer* group = player.Get(); group && at) group->ChangeParent(at, false);
    SetText(txtDescription, n <= 0 ? LocalizationController::GetText("UI_ICE_QUEST_TARGET", {std::to_string(STEP)})
                                   : LocalizationController::GetText("UI_ICE_QUEST_STEP"));
}

void PanelIceQuest::SetLevel(int n) {
    Place(n);
    // Reached at n = STEP, the goal. StepAnimation calls Place instead, because there the reward
    // has to wait for the jump.
    if (n > STEP - 1)
        if (IceQuestManager* manager = IceQuestManager::Instance()) manager->CollectReward();
}

engine::Routine PanelIceQuest::StepAnimation() {
    isStepRunning = true;
    IceQuestConfig* data = Data();
    if (!data) co_return;
    const bool lost = Eliminated();
    // Progress already includes a won step but not a lost one, so the start of the jump differs. A
    // win at p = 3 starts from Place(2) with k = 1 and lands on box 2; a loss at p = 3 starts from
    // Place(3) with k = 2 and heads for box 3. k is the index of the box being left, and -1 means
    // the start platform.
    const int d = lost ? 0 : -1;
    const int p = data->Progress();
    const int k = p + d - 1;
    const int boxes = static_cast<int>(boxList.size());
    // The position before the jump (the reward waits for the jump's end).
    Place(p + d);
    SetText(txtDescription, LocalizationController::GetText("UI_ICE_QUEST_STEP"));
    IceQuestPlayer* group = player.Get();
    if (k < 0) {
        if (engine::GameObject* pf = playerFailGO.Get()) pf->SetActive(lost);
        if (lost) SetText(playerFailTxt, IceQuestPlayer::Initial());
        if (engine::GameObject* f = failed.Get()) {
            if (lost)
                f->GetTransform()->SetAsLastSibling();
            else
                f->GetTransform()->SetAsFirstSibling();
            IceQuestBox::RandomAvatars(start, playerFailGO.Get());
            f->SetActive(true);
        }
    } else {
        if (group && k < boxes) group->fromBox = boxList[static_cast<size_t>(k)];
        if (engine::GameObject* f = failed.Get()) f->SetActive(false);
        if (k < boxes)
            if (IceQuestBox* box = boxList[static_cast<size_t>(k)].Get()) box->SetupAnimFailed(lost);
    }
    if (group) {
        // Past the last box the jump goes to endPoint: with eight boxes, a win at p = 9 has k = 7
        // and no box 8.
        if (k + 1 <= boxes - 1 && boxList[static_cast<size_t>(k + 1)])
            group->StartJump(boxList[static_cast<size_t>(k + 1)].Get(), !lost);
        else
            group->StartJump(endPoint.Get(), !lost);
    }
    engine::Ref<IceQuestPlayer> groupRef(group);
    // Also ends when the group is destroyed, so the routine cannot hang on a jump that will never
    // finish.
    co_await engine::WaitUntil{[groupRef] { return !groupRef || groupRef->IsJumpComplete; }};
    const int target = PersistentData::IceQuestPlayerCurrent().Value();
    // Counts from the number last shown to the stored one and then remembers it, so a repeated
    // refresh does not count again.
    if (currentPlayer != target) {
        const int from = currentPlayer;
        engine::Ref<engine::Label> remain = playerRemain;
        engine::Tweens::Virtual(
            static_cast<float>(from), static_cast<float>(target), 1.5f,
            [remain](float v) {
                if (engine::Label* l = remain.Get()) l->SetText(OfHundred(static_cast<int>(std::lround(v))));
            },
            this);
        co_await engine::WaitForSeconds{1.5f};
        currentPlayer = target;
        SetText(playerRemain, OfHundred(target));
    }
    if (k >= 0 && k < boxes) {
        if (IceQuestBox* box = boxList[static_cast<size_t>(k)].Get()) box->ShowAnimationShrinkPart1(lost);
        co_await engine::WaitForSeconds{0.8f};
        // The box is looked up again, since it may have gone during the wait.
        if (IceQuestBox* box = boxList[static_cast<size_t>(k)].Get()) box->ShowAnimationShrinkPart2();
        co_await engine::WaitForSeconds{0.5f};
    }
    if (k <= 0) {
        IceQuestBox::FallApart(start, end, playerFailGO.Get());
        co_await engine::WaitForSeconds{1.0f};
    }
    isStepRunning = false;
    // The last step closes the panel before the reward opens and leaves no hint to tap.
    if (p == STEP) {
        HHide();
        if (IceQuestManager* manager = IceQuestManager::Instance()) manager->CollectReward();
        co_return;
    }
    ShowHint(tapToContinue2.Get(), {});
    if (lost)
        Analytics::AppEventTracker::ClaimEventReward(EVENT::ice_quest, std::to_string(p),
                                                     PersistentData::IceQuestPlayerWin().Value());
}

}  // namespace KRV::IceQuest
