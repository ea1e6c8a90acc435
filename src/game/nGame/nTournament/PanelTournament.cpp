/*
 * Runs one popup that has a running view and a finished view. SShow brings the ranking up to date,
 * opens the popup and calls Refresh, which picks the view from the time left and the collected
 * flag. Coroutines drive the clock and the floating player row, and a tween sequence drives the
 * milestone bar. When the clock runs out it calls Refresh again, and the finished view takes over.
 * Ranks and bots come from TournamentManager, whose lastShowPoint records how far the bar has
 * already been played.
 */
#include "game/nGame/nTournament/PanelTournament.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/etc/UtilityExtension.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTournament/TournamentConfig.h"
#include "game/nGame/nTournament/TournamentManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PopupManager.h"

namespace KRV::Tournament {

using nGame::nData::PersistentData;
using EventsTrack = Analytics::AppEventTracker::EventsTrack;
namespace ev = nGame::nGameEvent;

namespace {

std::string Of(int done, int total) {
    return std::to_string(done) + "/" + std::to_string(total);
}

// An unset name and an empty one both come out as "", which SShow takes to mean that the player
// has no name yet.
std::string PlayerName() {
    return PersistentData::UserName().Value().value_or("");
}

void SetAlpha(TournamentRecord* row, float alpha) {
    if (!row) return;
    auto* group = row->GetComponent<engine::CanvasGroup>();
    if (!group) group = row->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = alpha;
    // A see-through row must not take the taps meant for the floating one.
    group->blocksRaycasts = alpha > 0;
}

}  // namespace

void PanelTournament::Start() {
    engine::Ref<PanelTournament> self = this;
    // This stops the clock and follow routines but leaves their handles set, which is why
    // RefreshActiveGroup asks the runtime whether a routine is running before stopping it.
    onHideDone = [self] {
        if (self) self->StopAllCoroutines();
    };
    // The flag keeps a repeated Start from subscribing twice and tells OnDestroy whether there is
    // a listener to remove.
    if (!listening) {
        ev::EventDispatcher::AddListener(this, &PanelTournament::OnShowToolTip);
        listening = true;
    }
}

void PanelTournament::OnDestroy() {
    if (listening) ev::EventDispatcher::RemoveListener(this, &PanelTournament::OnShowToolTip);
    listening = false;
    progress.Kill();
}

// --- ranking ---------------------------------------------------------------------------------

void PanelTournament::InitRanking() {
    TournamentManager* manager = TournamentManager::Instance();
    // A rebuild that finds rows skips this step, so the scroll handler isn't attached again.
    if (engine::ScrollRect* scroll = scrollView.Get(); scroll && tournamentRecords.empty()) {
        engine::Ref<PanelTournament> self = this;
        scroll->onValueChanged.AddListener([self](engine::Vector2) {
            if (self) self->OnScroll();
        });
    }
    for (auto& row : tournamentRecords)
        if (TournamentRecord* r = row.Get()) engine::Destroy(r->GetGameObject());
    tournamentRecords.clear();
    if (!manager) return;
    manager->UpdateTournamentRankingList();
    for (size_t i = 0; i < manager->bots.size(); ++i) {
        TournamentRecord* row = etc::UtilityExtension::Obtain(tournamentRecords, recordBot, recordContainer.Get());
        if (!row) break;
        const auto& bot = manager->bots[i];
        // The list holds bots alone, so ranks are worked out around the player: with the player at
        // rank 3, the bots in positions 2, 3 and 4 get ranks 2, 4 and 5.
        row->SetData(BotRowRank(static_cast<int>(i) + 1, manager->playerRank), bot.name, bot.maxPoint);
        row->GetGameObject()->SetActive(true);
    }
    if (!playerRecordView) SetPlayerRecord(manager->playerRank);
}

void PanelTournament::UpdateRanking() {
    TournamentManager* manager = TournamentManager::Instance();
    if (!manager) return;
    manager->UpdateTournamentRankingList();
    // A renewal into a league of another size: the rows are made again.
    if (manager->bots.size() != tournamentRecords.size()) InitRanking();
    const int rank = manager->playerRank;
    SetPlayerRecord(rank);
    // Ranks count from 1 and sibling indices from 0, so rank 3 goes to index 2, between the second
    // and third bot rows.
    if (TournamentRecord* own = playerRecordView.Get()) own->GetTransform()->SetSiblingIndex(rank - 1);
    // Both sizes are checked because InitRanking stops early when a row can't be made, which
    // leaves fewer rows than bots.
    for (size_t i = 0; i < manager->bots.size() && i < tournamentRecords.size(); ++i) {
        TournamentRecord* row = tournamentRecords[i].Get();
        if (!row) continue;
        const auto& bot = manager->bots[i];
        row->SetData(BotRowRank(static_cast<int>(i) + 1, rank), bot.name, bot.maxPoint);
    }
}

// Writes the player's result into two rows. The one in the list is active but fully transparent,
// so it holds its place and gives FollowRecord a position to track. The floating one is what the
// player sees while the tournament runs.
void PanelTournament::SetPlayerRecord(int rank) {
    if (!playerRecordView) {
        engine::GameObject* go = engine::Templates::Instantiate(recordPlayer, recordContainer.Get());
        playerRecordView = go ? go->GetComponent<TournamentRecord>() : nullptr;
    }
    const int point = PersistentData::TournamentPoint().Value();
    if (TournamentRecord* own = playerRecordView.Get()) {
        own->SetData(rank, PlayerName(), point);
        SetAlpha(own, 0);
        own->GetGameObject()->SetActive(true);
    }
    if (TournamentRecord* floating = playerRecord.Get()) floating->SetData(rank, PlayerName(), point);
}

// --- views -----------------------------------------------------------------------------------

void PanelTournament::SShow() {
    TournamentConfig* config = TournamentManager::Config();
    if (!config || !config->IsUnlock()) return;
    if (PlayerName().empty()) {
        // The rename popup shows this panel again once a name is saved.
        nUI::PopupManager::ShowPopupRename(this, {});
        return;
    }
    // This must come before Refresh: it makes the player's list row transparent, and the finished
    // view then makes that row visible again and centres on it. In the other order the row would
    // end up hidden.
    UpdateRanking();
    PopupUI::SShow();
    Refresh();
    HideToolTip();
    Analytics::AppEventTracker::OpenEventPopup(EventsTrack::EVENT_NAME::bowling_rumble, false);
}

void PanelTournament::HHide() {
    // Read before the base class hides the panel, so that closing a panel that isn't open reports
    // no close event.
    const bool wasShown = IsShow();
    PopupUI::HHide();
    if (wasShown) Analytics::AppEventTracker::CloseEventPopup(EventsTrack::EVENT_NAME::bowling_rumble);
}

void PanelTournament::Refresh() {
    TournamentConfig* config = TournamentManager::Config();
    // Time left is not enough by itself: once the final rank has been collected, the finished view
    // is shown even if the end still lies ahead.
    isEventActive = config && config->TimeLeft() > 0.0f && !PersistentData::TournamentCollectedRank().Value();
    SetGroup(isEventActive);
    if (isEventActive)
        RefreshActiveGroup();
    else
        RefreshFinishGroup();
}

void PanelTournament::SetGroup(bool isActive) {
    for (auto& go : activeObjs)
        if (go) go->SetActive(isActive);
    for (auto& go : finishObjs)
        if (go) go->SetActive(!isActive);
    for (auto* view : {botScrollViewActive.Get(), botScrollViewFinish.Get()})
        if (view) view->GetTransform()->SetAsLastSibling();
    // The floating row and the tooltip stay drawn over the list.
    if (TournamentRecord* floating = playerRecord.Get()) floating->GetTransform()->SetAsLastSibling();
    if (engine::CanvasGroup* tip = toolTip.Get()) tip->GetTransform()->SetAsLastSibling();
}

void PanelTournament::RefreshActiveGroup() {
    TournamentConfig* config = TournamentManager::Config();
    if (!config) return;
    // Refresh can run while the panel is open, and a second clock would write to the same label.
    if (countdown && engine::Runtime::Get().IsRoutineRunning(countdown)) StopCoroutine(countdown);
    countdown = StartCoroutine(CountDown());
    int idx = 0;
    // Only the index is used here. With table entries for streaks 1, 2 and 3, a streak of 5 gives
    // index 2, so the third object is shown.
    config->GetStreakMultiply(PersistentData::TournamentStreak().Value(), idx);
    for (size_t i = 0; i < streakObjs.size(); ++i)
        if (streakObjs[i]) streakObjs[i]->SetActive(static_cast<int>(i) == idx);
    if (follow && engine::Runtime::Get().IsRoutineRunning(follow)) StopCoroutine(follow);
    follow = StartCoroutine(Follow());
    StartProgressBar();
}

void PanelTournament::RefreshFinishGroup() {
    StopAllCoroutines();
    TournamentManager* manager = TournamentManager::Instance();
    TournamentConfig* config = TournamentManager::Config();
    if (!manager || !config) return;
    if (TournamentRecord* own = playerRecordView.Get()) {
        SetAlpha(own, 1);
        engine::Canvas::ForceUpdateCanvases();
        auto* content = recordContainer ? recordContainer->GetRectTransform() : nullptr;
        if (content && topMove && botMove) {
            // The list content moves by the distance from the player's row to the middle of the
            // two markers. With markers at 4 and -2 the middle is 1, so a row at -5 shifts the
            // content up by 6. The canvas update above makes the positions read here current.
            const float middle = (topMove->Position().y + botMove->Position().y) / 2;
            engine::Vector3 at = content->Position();
            at.y += middle - own->GetTransform()->Position().y;
            content->SetPosition(at);
        }
    }
    if (engine::Label* l = txtTime.Get()) l->SetText(nLocalization::LocalizationController::GetText("Finished"));
    const int rank = manager->PlayerRank();
    if (engine::Label* l = txtRank.Get()) l->SetText("#" + std::to_string(rank));
    // A null band means that this rank earns nothing, so the continue button takes the place of
    // the claim button. Once the rank is collected, neither is shown.
    const TournamentRanking* band = config->GetRankReward(rank);
    const bool collected = PersistentData::TournamentCollectedRank().Value();
    if (noReward) noReward->SetActive(!band);
    if (RewardInfoView* view = rewardEndEvent.Get()) {
        view->GetGameObject()->SetActive(band != nullptr);
        if (band && band->Reward().size() > 1)
            view->ShowPicture(band->chest);
        else if (band && !band->Reward().empty())
            view->Show(band->Reward().front());
    }
    if (btnClaim) btnClaim->SetActive(band && !collected);
    if (btnCountinue) btnCountinue->SetActive(!band && !collected);
}

engine::Routine PanelTournament::CountDown() {
    TournamentConfig* config = TournamentManager::Config();
    float t = config ? config->TimeLeft() : -1.0f;
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (true) {
        if (!(t > 0)) {
            // Cleared before Refresh, which may start a new clock and store its handle here;
            // clearing it afterwards would lose that handle.
            countdown = {};
            Refresh();
            co_return;
        }
        if (engine::Label* l = txtTime.Get())
            l->SetText(etc::Utility::ConvertTime(static_cast<int>(std::nearbyint(t))));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, t);
        // The time is read afresh after each wait, so late wake-ups don't add up in the label.
        config = TournamentManager::Config();
        t = config ? config->TimeLeft() : -1.0f;
    }
}

engine::Routine PanelTournament::Follow() {
    // The row is placed again over five frames, so a list position that still changes just after
    // the refresh is picked up. After that, OnScroll keeps it in step.
    for (int i = 0; i < 5; ++i) {
        FollowRecord();
        co_await engine::NextFrame{};
    }
    follow = {};
}

void PanelTournament::FollowRecord() {
    TournamentRecord* own = playerRecordView.Get();
    TournamentRecord* floating = playerRecord.Get();
    if (!own || !floating) return;
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 at = floating->GetTransform()->Position();
    const float y = own->GetTransform()->Position().y;
    // If either marker is missing, y itself becomes one end of the range and nothing is clamped.
    const float low = botMove ? botMove->Position().y : y;
    const float high = topMove ? topMove->Position().y : y;
    // With markers at -2 and 4, a list row at 7 leaves the floating row at 4, the edge of the
    // view. The min and max are needed because std::clamp requires its bounds in order.
    at.y = std::clamp(y, std::min(low, high), std::max(low, high));
    floating->GetTransform()->SetPosition(at);
}

void PanelTournament::OnScroll() {
    if (engine::CanvasGroup* tip = toolTip.Get()) {
        // A tooltip scrolled up out of the list is hidden; otherwise it rides along with its reward.
        const float top = topMove ? topMove->Position().y : TOOLTIP_HIDE_HEIGHT;
        if (tip->GetTransform()->Position().y >= top)
            HideToolTip();
        else if (engine::Transform* parent = toolTipParent.Get())
            tip->GetTransform()->SetPosition(parent->Position());
    }
    if (isEventActive) FollowRecord();
}

// --- milestone bar ---------------------------------------------------------------------------

void PanelTournament::ShowSegment(int idx, float value) {
    TournamentConfig* config = TournamentManager::Config();
    if (!config || idx < 0 || idx >= static_cast<int>(config->progressRewards.size())) return;
    const TournamentProgress& segment = config->progressRewards[idx];
    if (RewardInfoView* view = reward.Get()) view->Show(segment.Reward());
    // A value of 15 in a segment of 20 fills 0.75 of the bar and reads 15/20. The table loader
    // rejects points of 0 or less, so the division has a positive divisor.
    if (engine::Image* fill = imgProgress.Get())
        fill->SetFillAmount(std::clamp(value / static_cast<float>(segment.point), 0.0f, 1.0f));
    if (engine::Label* l = txtProgress.Get()) l->SetText(Of(etc::Utility::RoundToInt(value), segment.point));
}

void PanelTournament::LockControls(bool locked) {
    if (engine::CanvasGroup* group = controls.Get()) {
        group->interactable = !locked;
        group->blocksRaycasts = !locked;
    }
}

// Plays the bar from the points last shown to the current points, one tween per milestone. With
// milestones of 10, 20 and 30, going from 5 to 35 points starts at segment 0 with 5 done and ends
// at segment 2 with 5 done, so the tweens run 5 to 10, 0 to 20 and 0 to 5. A call made while the
// bar is running does nothing.
void PanelTournament::StartProgressBar() {
    TournamentManager* manager = TournamentManager::Instance();
    TournamentConfig* config = TournamentManager::Config();
    if (!manager || !config || config->progressRewards.empty() || progressRunning) return;
    const int shown = manager->lastShowPoint;
    const int point = PersistentData::TournamentPoint().Value();
    int idx = 0, completed = 0;
    const TournamentProgress* segment = config->GetProgressReward(shown, idx, completed);
    if (!segment) {
        // The mark is already past the last milestone. ShowSegment fills that segment, then the
        // label is rewritten with the real count: for milestones of 10, 20 and 30 and a mark of
        // 65, it reads 35/30.
        const int last = static_cast<int>(config->progressRewards.size()) - 1;
        ShowSegment(last, static_cast<float>(config->progressRewards[last].point));
        if (engine::Label* l = txtProgress.Get()) l->SetText(Of(completed, config->progressRewards[last].point));
        manager->lastShowPoint = point;
        return;
    }
    ShowSegment(idx, static_cast<float>(completed));
    if (shown >= point) {
        // Nothing new to show (or the points were reset under a stale mark): the bar stands at the points.
        if (shown > point) {
            manager->lastShowPoint = point;
            int at = 0, in = 0;
            if (config->GetProgressReward(point, at, in)) ShowSegment(at, static_cast<float>(in));
        }
        return;
    }
    LockControls(true);
    progressRunning = true;
    int idxEnd = 0, completedEnd = 0;
    config->GetProgressReward(point, idxEnd, completedEnd);
    const int count = static_cast<int>(config->progressRewards.size());
    engine::Ref<PanelTournament> self = this;
    progress = engine::Tweens::CreateSequence(this);
    // When every milestone is reached, idxEnd equals count, so the second bound keeps the loop
    // inside the table.
    for (int i = idx; i <= idxEnd && i < count; ++i) {
        const float from = i == idx ? static_cast<float>(completed) : 0.0f;
        const float to = static_cast<float>(i < idxEnd ? config->progressRewards[i].point : completedEnd);
        progress.AppendInterval(SEGMENT_DELAY);
        engine::Tween step = engine::Tweens::Virtual(from, to, SEGMENT_TIME, [self, i](float v) {
            if (self) self->ShowSegment(i, v);
        });
        // Moves the bar on to the next milestone at zero as soon as this one is full, so the pause
        // before the next tween already shows it.
        if (i < idxEnd && i + 1 < count)
            step.OnComplete([self, i] {
                if (self) self->ShowSegment(i + 1, 0);
            });
        progress.Append(step);
    }
    progress.SetIndependentUpdate(true);
    // The mark moves and the milestones are paid only when the whole sequence has played, so a run
    // cut short leaves lastShowPoint as it was. idxEnd is also the number of milestones completed:
    // in the example above, index 2 means that two are full.
    progress.OnComplete([self, point, idxEnd] {
        PanelTournament* panel = self.Get();
        if (!panel) return;
        panel->progressRunning = false;
        panel->LockControls(false);
        if (TournamentManager* m = TournamentManager::Instance()) {
            m->lastShowPoint = point;
            m->PayMilestones(idxEnd, {});
        }
    });
}

// --- finished view ---------------------------------------------------------------------------

void PanelTournament::OnClickClaim() {
    TournamentManager* manager = TournamentManager::Instance();
    if (!manager || PersistentData::TournamentCollectedRank().Value()) return;
    engine::Ref<PanelTournament> self = this;
    manager->ClaimRankReward([self] {
        PanelTournament* panel = self.Get();
        if (!panel) return;
        panel->Refresh();
        // Hidden whatever Refresh decided, so it can't be tapped again while the panel closes.
        if (panel->btnClaim) panel->btnClaim->SetActive(false);
        panel->HHide();
    });
}

void PanelTournament::OnClickContinue() {
    if (TournamentManager* manager = TournamentManager::Instance()) manager->ContinueFinished();
    Refresh();
    HHide();
}

// --- tooltip ---------------------------------------------------------------------------------

void PanelTournament::OnShowToolTip(const ev::EventShowToolTip& e) {
    // The listener stays attached while the panel is hidden, so events that arrive then are
    // dropped here.
    if (!IsShow()) return;
    ShowTooltip(e.parent, e.rewards);
}

void PanelTournament::ShowTooltip(engine::Transform* parent,
                                  const std::vector<nGame::nConfig::RewardDefinition>& rewards) {
    // Ends the fade of an earlier tooltip, which would otherwise hide the new one. It also clears
    // toolTipParent, so the new parent has to be set after it.
    HideToolTip();
    engine::CanvasGroup* tip = toolTip.Get();
    if (!tip || tooltipRewards.empty() || !tooltipRewards.front()) return;
    toolTipParent = parent;
    // New widgets join the first one's row.
    engine::Transform* rowOf = tooltipRewards.front()->GetTransform()->Parent();
    engine::GameObject* row = rowOf ? rowOf->GetGameObject() : tip->GetGameObject();
    etc::UtilityExtension::Free(tooltipRewards);
    for (const auto& item : rewards) {
        RewardInfoView* view = etc::UtilityExtension::Obtain(tooltipRewards, TOOLTIP_REWARD_TEMPLATE, row);
        if (!view) break;
        view->Show(item);
        view->GetGameObject()->SetActive(true);
    }
    if (parent) tip->GetTransform()->SetPosition(parent->Position());
    tip->GetGameObject()->SetActive(true);
    engine::Ref<PanelTournament> self = this;
    engine::Ref<engine::CanvasGroup> group = tip;
    // Fades in over 0.2 s, stays for 3 s and fades out over 0.2 s, so a tooltip left alone is gone
    // after about 3.4 s. These tweens belong to tip, which is how HideToolTip can kill them.
    engine::Tweens::Fade(tip, 1, TOOLTIP_FADE).SetIndependentUpdate(true).OnComplete([self, group] {
        if (!group) return;
        engine::Tweens::Fade(group.Get(), 0, TOOLTIP_FADE)
            .SetDelay(TOOLTIP_STAY)
            .SetIndependentUpdate(true)
            .OnComplete([self] {
                if (self) self->HideToolTip();
            });
    });
}

void PanelTournament::HideToolTip() {
    if (engine::CanvasGroup* tip = toolTip.Get()) {
        engine::TweenManager::Kill(tip);
        tip->alpha = 0;
        tip->blocksRaycasts = false;
    }
    toolTipParent.Reset();
}

}  // namespace KRV::Tournament
