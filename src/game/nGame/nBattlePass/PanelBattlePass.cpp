/*
 * Shows the battle pass track and plays the progress made since it was last opened. SShow leads to
 * Refocus, which draws the rows in their old state, starts the catch-up routine and then stores
 * the current state for next time. The routine steps through the milestones reached, opening each
 * row's cells, fills the bar to the current points and redraws everything from the stored state.
 * HHide may cut it short at any point. Collect-all works from the cells' canCollect flags, so each
 * redraw refreshes the rows before checking it.
 */
#include "game/nGame/nBattlePass/PanelBattlePass.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "game/Ads/AdsManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/Utility.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nBattlePass/BattlePassManager.h"
#include "game/nGame/nBattlePass/BattlePassRows.h"
#include "game/nGame/nController/SoundController.h"
#include "game/nGame/nData/PersistentData.h"

namespace KRV::BattlePass {

using nGame::nData::PersistentData;
using ET = Analytics::Feature_EVENTS_TRACK;

BattlePassConfigDatabase* PanelBattlePass::DataHandler() {
    return BattlePassManager::DataHandler();
}

BattlePassManager* PanelBattlePass::Manager() {
    return BattlePassManager::Instance();
}

// Goes by the ads switch alone, not by whether a banner is on screen at the moment; without an ads
// manager the answer is no.
bool PanelBattlePass::IsHavingBanner() {
    Ads::AdsManager* ads = Ads::AdsManager::Instance();
    return ads && ads->AdsEnable;
}

void PanelBattlePass::SShow() {
    // Read before the base class opens the popup, so the tracked value is the one the opening
    // began with.
    const bool queued = isAutoShow;
    PopupUI::SShow();
    Refocus();
    Analytics::AppEventTracker::OpenEventPopup(ET::EVENT_NAME::battle_pass, queued);
}

void PanelBattlePass::HHide() {
    PopupUI::HHide();
    // The routine and its tweens are ended separately: the tweens run on their own with this panel
    // as target, and would go on moving the bars after the routine has stopped.
    if (animRoutine) StopCoroutine(animRoutine);
    animRoutine = {};
    engine::TweenManager::Kill(this);
    // An interrupted catch-up leaves nothing blocked; the next opening starts from the stored state.
    if (blockDrag) blockDrag->SetActive(false);
    Analytics::AppEventTracker::CloseEventPopup(ET::EVENT_NAME::battle_pass);
}

void PanelBattlePass::Refocus() {
    BattlePassConfigDatabase* data = DataHandler();
    if (!data) return;
    // The rows are drawn from the last opening's state first, which gives the catch-up its
    // starting picture.
    RefreshRewards();
    // An earlier routine has to go before the next starts, or two would drive the same bars and
    // scroll position.
    if (animRoutine) StopCoroutine(animRoutine);
    engine::TweenManager::Kill(this);
    animRoutine = StartCoroutine(IEScrollAnim(1));
    // Stored after the rows and the routine have begun from the old state; stored sooner, there
    // would be no difference left to play. The inner max keeps the clamp's bounds in order when
    // MaxMilestone is 0.
    PersistentData::BattlePassLastOpenProgress().SetValue(
        {std::clamp(BattlePassConfigDatabase::CurUnlock(), 1, std::max(1, data->MaxMilestone())),
         BattlePassConfigDatabase::CurProgress()});
}

void PanelBattlePass::CheckBattlePassActivated() {
    const bool owned = PersistentData::IsPurchaseBattlePass().Value();
    if (goActivated) goActivated->SetActive(owned);
    if (btnActivate) btnActivate->SetActive(!owned);
}

void PanelBattlePass::RefreshRewards() {
    BattlePassConfigDatabase* data = DataHandler();
    if (!data || !tfRewards) return;
    const auto& list = data->BattlePassConfigs();
    // The address is compared as well as the size, so a switch between two lists of equal length
    // still rebuilds the rows.
    if (rowsList != &list || listBattlePassReward.size() != list.size()) {
        // First use, or the card collection switched the list: the rows are made from the list in use.
        for (auto& row : listBattlePassReward)
            if (row) engine::Destroy(row->GetGameObject());
        listBattlePassReward.clear();
        rowsList = &list;
        for (int id = 0; id < static_cast<int>(list.size()); ++id) {
            engine::GameObject* go = engine::Templates::Instantiate(ROW_TEMPLATE, tfRewards->GetGameObject());
            auto* row = go ? go->GetComponent<BattlePassRewardController>() : nullptr;
            if (!row) continue;
            // Rows hang from the content's top and are placed by their centre: row 0 lies half a
            // row height down, and row 1 one and a half row heights plus 225.
            go->GetRectTransform()->anchoredPosition = {0, -GetLocalPositionY(id) - ROW_HEIGHT / 2};
            row->InitReward(id);
            listBattlePassReward.push_back(row);
        }
        if (auto* content = tfRewards->GetGameObject()->GetRectTransform())
            content->sizeDelta = {content->sizeDelta.x, GetLocalPositionY(static_cast<int>(list.size())) + 300};
        if (bot) bot->GetTransform()->SetAsLastSibling();
    }
    for (auto& row : listBattlePassReward)
        if (row) row->Refresh();
    const auto [k, v] = data->LastOpenProgress();
    if (goTabProgress) goTabProgress->SetActive(k < data->MaxMilestone());
    // The requirement is a divisor below, so it is held at 1 or more, and a k of 0 borrows
    // milestone 1's. With v = 30 and r = 40 the bar stands at 0.75 and reads "30/40".
    const int r = std::max(1, data->GetRequireValue(k <= 0 ? 1 : k));
    if (txtCurrentMilestone) txtCurrentMilestone->SetText(std::to_string(k));
    if (fillMilestone) fillMilestone->SetFillAmount(static_cast<float>(v) / r);
    if (txtFillMilestone) txtFillMilestone->SetText(std::to_string(v) + "/" + std::to_string(r));
    // Comes after the rows' Refresh, because it reads the canCollect flags set there.
    CheckCollectAllAvaiable();
    CheckBattlePassActivated();
}

// The distance from the content's top to the top of a row. The extra 225 is a single gap between
// row 0 and row 1; from there on rows follow at ROW_HEIGHT. Row placement, content height and
// scrolling all use it, so they stay in step.
float PanelBattlePass::GetLocalPositionY(int idx) const {
    return idx <= 0 ? 0 : ROW_HEIGHT * idx + 225;
}

void PanelBattlePass::SetContentY(float y) {
    if (engine::RectTransform* content = tfRewards ? tfRewards->GetGameObject()->GetRectTransform() : nullptr)
        content->anchoredPosition = {content->anchoredPosition.x, y};
}

// Plays the way from the last opening's milestone and points (k, v) to the current ones (U, P).
// With nothing gained it ends at once and leaves the scroll where it was. Otherwise it blocks
// taps, waits a second, takes one timed step per milestone, then fills the rest of the bar.
engine::Routine PanelBattlePass::IEScrollAnim(float timePerStep) {
    // Running for as long as the routine lives, however it ends; no blocker is left behind.
    struct Running {
        // A Ref, since the panel may be gone by the time the routine is cleaned up.
        engine::Ref<PanelBattlePass> panel;
        ~Running() {
            if (PanelBattlePass* p = panel.Get()) {
                p->animating = false;
                if (p->blockDrag) p->blockDrag->SetActive(false);
            }
        }
    } running{this};
    animating = true;
    BattlePassConfigDatabase* data = DataHandler();
    if (!data) co_return;
    if (scrollBattlePass) {
        engine::RectTransform* view = scrollBattlePass->GetGameObject()->GetRectTransform();
        view->anchoredPosition = IsHavingBanner() ? engine::Vector2{0, 150} : engine::Vector2{0, 100};
        view->sizeDelta = IsHavingBanner() ? engine::Vector2{0, -300} : engine::Vector2{0, -200};
    }
    auto [k, v] = data->LastOpenProgress();
    const int U = BattlePassConfigDatabase::CurUnlock();
    const int P = BattlePassConfigDatabase::CurProgress();
    if (U == k && P == v) {
        if (blockDrag) blockDrag->SetActive(false);
        co_return;
    }
    SetContentY(GetLocalPositionY(k - 1));
    if (blockDrag) blockDrag->SetActive(true);
    co_await engine::WaitForSeconds{1};
    const int max = data->MaxMilestone();
    auto row = [this](int i) -> BattlePassRewardController* {
        return i >= 0 && i < static_cast<int>(listBattlePassReward.size()) ? listBattlePassReward[i].Get() : nullptr;
    };
    engine::Ref<PanelBattlePass> self = this;
    // From k = 4 to U = 6 the loop runs twice, for 4 and 5, and leaves k at 6. The first step
    // starts from the old points, later ones from 0.
    while (k < U && k < max) {
        const int r = std::max(1, data->GetRequireValue(k));
        if (txtCurrentMilestone) txtCurrentMilestone->SetText(std::to_string(k));
        if (BattlePassRewardController* before = row(k - 1)) before->ShowHideCurrentLevel(false);
        const float y0 = tfRewards ? tfRewards->GetGameObject()->GetRectTransform()->anchoredPosition.y : 0;
        const float y1 = GetLocalPositionY(k);
        // Shared between the tween's end and the wait below, so the flag stays valid for the tween
        // even if the routine is stopped and its locals are gone.
        auto done = std::make_shared<bool>(false);
        engine::Ref<BattlePassRewardController> from = row(k - 1), to = row(k);
        const int start = v;
        engine::Tweens::Virtual(
            0, 1, timePerStep,
            [self, from, to, start, r, y0, y1](float t) {
                PanelBattlePass* panel = self.Get();
                if (!panel) return;
                t = std::clamp(t, 0.0f, 1.0f);
                // With start 2 and r = 10, the middle of the step gives 6, shown as "6/10".
                const float x = start + t * (r - start);
                if (panel->fillMilestone) panel->fillMilestone->SetFillAmount(x / r);
                if (panel->txtFillMilestone)
                    panel->txtFillMilestone->SetText(std::to_string(etc::Utility::RoundToInt(x)) + "/" +
                                                     std::to_string(r));
                panel->SetContentY(y0 + t * (y1 - y0));
                // The line passes from one row to the next: the old row goes from half to full in
                // the first half of the step, the new one from empty to half in the second. At t =
                // 0.25 the old row is at 0.75; at t = 0.75 the new one is at 0.25.
                if (from && from->FillBar())
                    from->FillBar()->SetFillAmount(t <= 0.5f ? 0.5f + 0.5f * std::min(2 * t, 1.0f) : 1.0f);
                if (to && to->FillBar()) to->FillBar()->SetFillAmount(t <= 0.5f ? 0 : 0.5f * std::min(2 * t - 1, 1.0f));
            },
            this)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([done] { *done = true; });
        nGame::nController::SoundController::PlayAudio(nGame::nController::SoundController::SoundType::RANK_UP, 0.5f);
        engine::WaitUntil stepped{[done] { return *done; }};
        co_await std::move(stepped);
        // Row k opens as the unlock moves from k to k + 1, matching the id < k rule in the cells'
        // Refresh.
        if (BattlePassRewardController* reached = row(k)) reached->ActiveClaimBnt(0);
        // The burst plays again from its start, and goes.
        for (auto& fx : progressParticles)
            if (fx) {
                fx->SetActive(false);
                fx->SetActive(true);
                engine::Ref<engine::GameObject> burst = fx;
                engine::Tweens::DelayedCall(0.6f, [burst] {
                    if (burst) burst->SetActive(false);
                }).SetTarget(this);
            }
        ++k;
        v = 0;
        if (txtCurrentMilestone) txtCurrentMilestone->SetText(std::to_string(k));
        if (fillMilestone) fillMilestone->SetFillAmount(0);
        if (txtFillMilestone) txtFillMilestone->SetText("0/" + std::to_string(std::max(0, data->GetRequireValue(k))));
    }
    const int r = data->GetRequireValue(k);
    if (BattlePassRewardController* current = row(k - 1)) current->ShowHideCurrentLevel(true);
    // No requirement means nothing left to fill, and the check also keeps the division below away
    // from 0.
    if (r > 0) {
        // The progress into the milestone now under way.
        auto done = std::make_shared<bool>(false);
        engine::Tweens::Virtual(
            static_cast<float>(v), static_cast<float>(P), timePerStep,
            [self, r](float x) {
                PanelBattlePass* panel = self.Get();
                if (!panel) return;
                if (panel->fillMilestone) panel->fillMilestone->SetFillAmount(x / r);
                if (panel->txtFillMilestone)
                    panel->txtFillMilestone->SetText(std::to_string(etc::Utility::RoundToInt(x)) + "/" +
                                                     std::to_string(r));
            },
            this)
            .OnComplete([done] { *done = true; });
        engine::WaitUntil filled{[done] { return *done; }};
        co_await std::move(filled);
    }
    if (blockDrag) blockDrag->SetActive(false);
    // By now the stored state is the current one, so this settles every row, the tab and
    // collect-all by the normal rules.
    RefreshRewards();
}

bool PanelBattlePass::IsBattlePassRewardAvailble() const {
    // With an unlock of 4, rows 0 to 3 are looked at; the clamp keeps the loop inside the rows
    // that exist.
    const int n = std::clamp(BattlePassConfigDatabase::CurUnlock(), 0, static_cast<int>(listBattlePassReward.size()));
    for (int i = 0; i < n; ++i) {
        const BattlePassRewardController* row = listBattlePassReward[i].Get();
        if (!row) continue;
        if ((row->freeReward && row->freeReward->canCollect) || (row->goldReward && row->goldReward->canCollect))
            return true;
    }
    return false;
}

void PanelBattlePass::CheckCollectAllAvaiable() {
    if (goCollectAll) goCollectAll->SetActive(IsBattlePassRewardAvailble());
}

void PanelBattlePass::OnClickCollectAll() {
    const int n = std::clamp(BattlePassConfigDatabase::CurUnlock(), 0, static_cast<int>(listBattlePassReward.size()));
    for (int i = 0; i < n; ++i) {
        BattlePassRewardController* row = listBattlePassReward[i].Get();
        if (!row) continue;
        // The flag is tested right before each press, and OnClickCollect refreshes it, so a cell
        // is collected at most once per pass through the rows.
        for (RewardController* cell : {row->freeReward.Get(), row->goldReward.Get()})
            if (cell && cell->canCollect) cell->OnClickCollect();
    }
    CheckCollectAllAvaiable();
}

void PanelBattlePass::OnClickBuyBattlePass() {
    if (PersistentData::IsPurchaseBattlePass().Value()) return;
    if (BattlePassManager* manager = Manager()) manager->ShowPopupBuyGoldPass();
}

}  // namespace KRV::BattlePass
