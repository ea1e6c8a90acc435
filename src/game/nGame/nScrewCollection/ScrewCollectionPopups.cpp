/*
 * Fills the two screens of the collection: the list of milestones with the current one's progress,
 * and the intro with the time left. Showing the list builds its rows on the first occasion,
 * scrolls to the current milestone, redraws from the saved values and starts a countdown. The rows
 * are kept between showings, while their state is read again from PersistentData at each redraw.
 * Both popups hold the handle of their countdown, so that showing again or hiding stops the one
 * before.
 */
#include <algorithm>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TweenShortcuts.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nScrewCollection/ScrewCollectionConfigDatabase.h"
#include "game/nGame/nScrewCollection/ScrewCollectionManager.h"
#include "game/nGame/nScrewCollection/ScrewCollectionScreens.h"
#include "game/nUI/UIIngame.h"

namespace KRV::ScrewCollection {

using nGame::nConfig::TypeReward;
using nGame::nData::PersistentData;
using ET = Analytics::Feature_EVENTS_TRACK;

namespace {
ScrewCollectionConfigDatabase* Data() {
    return ScrewCollectionManager::DataHandler();
}

// A type without a config entry gives an empty name, so one unknown reward does not stop the list
// from being built.
std::string IconOf(TypeReward type) {
    auto config = nGame::nConfig::GameAllConfig::Instance().GetReward(type);
    return config ? config->icon : std::string{};
}

// Clamped at 0, so a passed end never reads as a negative time.
std::string TimeText(float seconds) {
    return etc::Utility::ConvertTime(etc::Utility::RoundToInt(std::max(0.0f, seconds)));
}
}  // namespace

// --- rows -----------------------------------------------------------------------------------

void ScrewRewardController::InitReward(int milestone, TypeReward typeReward, int rewardCount, const std::string& icon) {
    // The id counts from 0 like the chain and the saved milestone; the player sees it from 1, so
    // id 0 reads "1".
    id = milestone;
    if (txtMilestone) txtMilestone->SetText(std::to_string(id + 1));
    if (imgIconReward) imgIconReward->sprite = icon;
    if (txtRewardCount) {
        // The form depends on the type: 100 coins read "100", two drills read "x2", and unlimited
        // hearts are given as a length of time. Only coins and hearts are centred; the others keep
        // the alignment of the template.
        switch (typeReward) {
            case TypeReward::coin:
                txtRewardCount->SetText(std::to_string(rewardCount));
                txtRewardCount->alignH = engine::Label::HorizontalAlign::Center;
                break;
            case TypeReward::heart_unlimited:
                txtRewardCount->SetText(etc::Utility::ConvertTimeRewardHeart(rewardCount));
                txtRewardCount->alignH = engine::Label::HorizontalAlign::Center;
                break;
            case TypeReward::drill:
            case TypeReward::hammer:
            case TypeReward::toolbox:
            case TypeReward::magnet:
                txtRewardCount->SetText("x" + std::to_string(rewardCount));
                break;
            default:
                break;  // card packs and pre-boosters keep the authored text
        }
    }
    UpdateReward(id);
}

// Sets the row by its place against c, the index of the milestone now being worked on. With c at
// 3, rows 0 to 2 show check and goPass, row 3 shows its reward with goComplete, and the rows from
// 4 on show their reward behind the locks. Once the chain is finished c is past the last row, and
// the whole list is checked.
void ScrewRewardController::UpdateReward(int milestone) {
    const int c = PersistentData::CurScrewCollectionUnlock().Value();
    if (goLock) goLock->SetActive(milestone > c);
    if (goMilestoneLock) goMilestoneLock->SetActive(milestone > c);
    if (rewardGroup) rewardGroup->SetActive(milestone >= c);
    if (goComplete) goComplete->SetActive(milestone == c);
    if (check) check->SetActive(milestone < c);
    if (goPass) goPass->SetActive(milestone < c);
    if (!fillProgress) return;
    // The last milestone has none after it, so its bar is hidden together with its parent.
    if (milestone == ScrewCollectionTable::MILESTONES - 1)
        fillProgress->GetTransform()->Parent()->GetGameObject()->SetActive(false);
    else
        fillProgress->SetFillAmount(milestone < c ? 1.0f : 0.0f);
}

// --- the list -------------------------------------------------------------------------------

int PopupScrewCollection::ScrollRow(int unlock, int rows) {
    // Keeps the target two rows off the foot and three off the count. With 25 rows, an unlock of 0
    // gives 2, 10 stays 10, and 25 gives 22. The inner max holds the upper bound at 2 or more,
    // since std::clamp is undefined when its bounds cross.
    return std::clamp(unlock, 2, std::max(2, rows - 3));
}

void PopupScrewCollection::SShow() {
    PopupUI::SShow();
    ScrewCollectionConfigDatabase* data = Data();
    if (!data) return;
    // Rows must exist before the scroll below can pick one. They are built once and only redrawn
    // on later showings.
    if (listRewards.empty()) InitAllReward();
    const int rows = static_cast<int>(listRewards.size());
    const int unlock = PersistentData::CurScrewCollectionUnlock().Value();
    if (rows > 0)
        if (ScrewRewardController* row = listRewards[ScrollRow(unlock, rows)].Get())
            ScrollTo(row->GetGameObject()->GetRectTransform());
    UpdateReward();
    // A second showing without a hide between would otherwise leave two routines writing the same
    // label.
    if (countdown) StopCoroutine(countdown);
    countdown = StartCoroutine(IECountDown());
    Analytics::AppEventTracker::OpenEventPopup(ET::EVENT_NAME::screw_collector, false);
}

void PopupScrewCollection::HHide() {
    PopupUI::HHide();
    if (countdown) StopCoroutine(countdown);
    // Cleared so that the next showing does not try to stop a routine that has already ended.
    countdown = {};
    Analytics::AppEventTracker::CloseEventPopup(ET::EVENT_NAME::screw_collector);
}

void PopupScrewCollection::InitAllReward() {
    ScrewCollectionConfigDatabase* data = Data();
    if (!data || !tfRewards) return;
    const auto& list = data->ScrewCollectionConfigs();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(ROW_TEMPLATE, tfRewards->GetGameObject());
        auto* row = go ? go->GetComponent<ScrewRewardController>() : nullptr;
        if (!row) continue;
        // The chain runs upwards: milestone 1 at the foot.
        go->GetRectTransform()->anchoredPosition = {0, ROW_HEIGHT / 2 + ROW_HEIGHT * i};
        row->InitReward(i, list[i].typeReward, list[i].rewardCount, IconOf(list[i].typeReward));
        listRewards.push_back(row);
    }
    if (auto* content = tfRewards->GetGameObject()->GetRectTransform())
        content->sizeDelta = {content->sizeDelta.x, ROW_HEIGHT * static_cast<float>(list.size()) + 200};
    // Done after the loop, because a sibling added later would come after it in the order.
    if (goTop) goTop->GetTransform()->SetAsLastSibling();
}

void PopupScrewCollection::UpdateReward() {
    ScrewCollectionConfigDatabase* data = Data();
    // An empty chain has to stop here: shown would become -1 and index before the start of the
    // list.
    if (!data || data->MilestoneCount() == 0) return;
    const auto& list = data->ScrewCollectionConfigs();
    const int unlock = PersistentData::CurScrewCollectionUnlock().Value();
    const int progress = PersistentData::CurScrewCollectionProgress().Value();
    // With the chain finished there is no current milestone, so the last reward stays on display
    // beside a full bar. With 25 milestones an unlock of 25 shows index 24, while list[unlock] is
    // read only inside the branch that has checked it.
    int shown = data->MilestoneCount() - 1;
    if (unlock < data->MilestoneCount()) {
        shown = unlock;
        if (txtFillReward)
            txtFillReward->SetText(std::to_string(progress) + "/" + std::to_string(list[unlock].require));
        if (fillProgress) fillProgress->SetFillAmount(static_cast<float>(progress) / list[unlock].require);
    } else if (fillProgress) {
        fillProgress->SetFillAmount(1);
    }
    if (imgIcon) imgIcon->sprite = IconOf(list[shown].typeReward);
    if (rewardTxt) {
        nGame::nConfig::TextLabel label;
        nGame::nConfig::RewardDefinitionExtension::SetRewardText(label, list[shown].typeReward, list[shown].rewardCount,
                                                                 false);
        rewardTxt->SetText(label.text);
    }
    // Goes by the row's own id, not its place in the list, because InitAllReward leaves out rows
    // it could not make and the two may differ.
    for (auto& row : listRewards)
        if (row) row->UpdateReward(row->id);
}

void PopupScrewCollection::ScrollTo(engine::RectTransform* target) {
    if (!target || !tfRewards || !scrollRect) return;
    engine::RectTransform* content = tfRewards->GetGameObject()->GetRectTransform();
    engine::RectTransform* viewport =
        scrollRect->viewport ? scrollRect->viewport.Get() : scrollRect->GetGameObject()->GetRectTransform();
    // The target row's foot at the viewport's foot, shown from there upwards.
    const float y = target->sizeDelta.y - (viewport->LocalPosition().y + target->LocalPosition().y);
    engine::Tweens::LocalMove(content->GetTransform(), {0, y, 0}, 0.3f).SetTarget(this);
}

// Jumps without a tween, unlike ScrollTo, to the foot of the content where milestone 1 lies.
void PopupScrewCollection::ScrollToBottomImmediately() {
    if (scrollRect) scrollRect->SetNormalizedPosition({0, 0});
}

// Runs while the saved active flag is set, even past the week's end, where the label stays at
// zero. Otherwise HHide ends it.
engine::Routine PopupScrewCollection::IECountDown() {
    ScrewCollectionConfigDatabase* data = Data();
    if (!data) co_return;
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(data->TimeLeft());
    while (PersistentData::IsScrewCollectionActive().Value()) {
        if (txtTimeCounter) txtTimeCounter->SetText(TimeText(data->TimeLeft()));
        co_await wait;
        // The pause is fitted to the time left, so it is set anew after each tick as that time
        // shrinks.
        etc::ClockExtension::UpdateClock(wait, data->TimeLeft());
    }
}

// --- the intro ------------------------------------------------------------------------------

void PopupScrewCollectionIntro::SShow() {
    PopupUI::SShow();
    // Written straight from the saved end, so the label has a time even if the routine below
    // returns at once for lack of data.
    if (txtTimeCounter)
        txtTimeCounter->SetText(
            etc::Utility::ConvertTime(etc::Utility::CountTime(PersistentData::ScrewCollectionEnd().Value())));
    if (countdown) StopCoroutine(countdown);
    countdown = StartCoroutine(IECountDown());
}

void PopupScrewCollectionIntro::HHide() {
    PopupUI::HHide();
    if (countdown) StopCoroutine(countdown);
    countdown = {};
}

// Unlike the list's countdown, this one does not look at the active flag and finishes by itself at
// the end of the week.
engine::Routine PopupScrewCollectionIntro::IECountDown() {
    ScrewCollectionConfigDatabase* data = Data();
    if (!data) co_return;
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(data->TimeLeft());
    // Stops at 0 and stays open.
    while (true) {
        // Read once per round, so label and test agree. The text is set before the test, which
        // lets the final zero appear.
        const float left = data->TimeLeft();
        if (txtTimeCounter) txtTimeCounter->SetText(TimeText(left));
        if (left <= 0) co_return;
        co_await wait;
        etc::ClockExtension::UpdateClock(wait, data->TimeLeft());
    }
}

void PopupScrewCollectionIntro::OnClickPlay() {
    if (nUI::UIIngame* hud = nUI::UIIngame::Instance()) hud->OnClickPlay();
    // Outside the HUD check, so the popup closes even when there is no HUD to start the level.
    HHide();
}

}  // namespace KRV::ScrewCollection
