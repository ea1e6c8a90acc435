/*
 * Runs the turbo race's ranking popup. SShow decides whether the panel may open at all, then
 * FillRows writes the standings and Refresh chooses between the running and the finished state.
 * While the race runs, the CountDown routine updates the time and calls Refresh again when it
 * reaches zero, which is how an open panel changes to the result. Claim and continue go through
 * the manager, and tooltips arrive as events from the dispatcher.
 */
#include "game/nGame/nTurboRace/PanelTurboRace.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/PopupManager.h"

namespace KRV::TurboRace {

using EventsTrack = Analytics::AppEventTracker::EventsTrack;
using nGame::nData::PersistentData;

namespace {
std::string UserName() {
    // A name that was never set becomes an empty string, which SShow takes as the sign to ask for
    // one.
    return PersistentData::UserName().Value().value_or("");
}
}  // namespace

std::string PanelTurboRace::TutorialText(int eventTime) {
    using nLocalization::LocalizationController;
    // Dividing as double keeps part hours: 5400 seconds give 1.5, where integer division would
    // give 1.
    const std::string hours = LocalizationController::NumberText(static_cast<double>(eventTime) / 3600.0);
    return LocalizationController::GetText("TURBO_RACE_UNLIMITED_LIVES", {hours});
}

void PanelTurboRace::Start() {
    PopupUI::Start();
    if (engine::Label* l = textTutorial.Get()) {
        // The label breaks lines at newlines, not at the text's <br>.
        std::string text = TutorialText(TurboRaceConfig::EventTime());
        if (auto at = text.find("<br>"); at != std::string::npos) text.replace(at, 4, "\n");
        l->SetText(text);
    }
    // The flag keeps the listener from being added twice and lets OnDestroy remove it only if it
    // was added.
    if (!listening) {
        nGame::nGameEvent::EventDispatcher::AddListener(this, &PanelTurboRace::OnShowToolTip);
        listening = true;
    }
}

void PanelTurboRace::OnDestroy() {
    if (listening) nGame::nGameEvent::EventDispatcher::RemoveListener(this, &PanelTurboRace::OnShowToolTip);
    listening = false;
    PopupUI::OnDestroy();
}

void PanelTurboRace::FillRows() {
    TurboRaceManager* manager = TurboRaceManager::Instance();
    if (!manager) return;
    const int rank = manager->PlayerRank();
    // The index in this list is taken as the place, so the bots must already be in ranking order.
    const auto& ranked = manager->bots;
    while (botsRecord.size() < ranked.size()) {
        engine::GameObject* go = engine::Templates::Instantiate(TurboRaceRecord::TEMPLATE, rows.Get());
        TurboRaceRecord* record = go ? go->GetComponent<TurboRaceRecord>() : nullptr;
        // Leaves the loop when a row cannot be made; the list would not grow and the loop would
        // never end. Rows are kept for reuse, and those beyond the number of bots are hidden
        // below.
        if (!record) break;
        botsRecord.push_back(record);
    }
    for (size_t i = 0; i < botsRecord.size(); ++i) {
        TurboRaceRecord* record = botsRecord[i].Get();
        if (!record) continue;
        const bool used = i < ranked.size();
        record->GetGameObject()->SetActive(used);
        record->GetTransform()->SetSiblingIndex(static_cast<int>(i));
        if (!used) continue;
        const int place = static_cast<int>(i) + 1;
        // The player's place is left out of the bots' numbering. With the player third, bots 0 and
        // 1 get places 1 and 2, and bot 2 gets 4 instead of 3.
        record->SetData(place >= rank ? place + 1 : place, ranked[i].name, ranked[i].maxPoint);
    }
    if (TurboRaceRecord* player = playerRecord.Get()) {
        player->SetData(rank, UserName(), PersistentData::TurboRacePoint().Value());
        // Has to follow the bot loop, which puts the bots at 0, 1, 2 and so on. Inserting the
        // player at rank - 1 then moves the later bots down by one; rank 3 goes to index 2.
        player->GetTransform()->SetSiblingIndex(rank - 1);
    }
}

void PanelTurboRace::InitRanking() {
    FillRows();
}

void PanelTurboRace::UpdateRanking() {
    FillRows();
}

void PanelTurboRace::SShow() {
    TurboRaceConfig* config = TurboRaceManager::Config();
    TurboRaceManager* manager = TurboRaceManager::Instance();
    if (!config || !manager || !config->IsOpenable()) return;
    // The intro comes before the question for a name, and either one returns without opening this
    // panel.
    if (!PersistentData::TurboRaceCollectedFree().Value()) {
        manager->ShowPopupTurboRaceIntro();
        return;
    }
    if (UserName().empty()) {
        nUI::PopupManager::ShowPopupRename(this, {});
        return;
    }
    UpdateRanking();
    Refresh();
    PopupUI::SShow();
    HideToolTip();
    Analytics::AppEventTracker::OpenEventPopup(EventsTrack::EVENT_NAME::treasure_hunt, isAutoShow);
}

void PanelTurboRace::HHide() {
    // Read before the base class hides the panel, so that closing is tracked only for a panel that
    // was open.
    const bool wasShown = IsShow();
    if (countDown) StopCoroutine(countDown);
    countDown = {};
    HideToolTip();
    PopupUI::HHide();
    if (wasShown) Analytics::AppEventTracker::CloseEventPopup(EventsTrack::EVENT_NAME::treasure_hunt);
}

void PanelTurboRace::SetGroup(bool active) {
    for (auto& go : activeObjs)
        if (engine::GameObject* g = go.Get()) g->SetActive(active);
    for (auto& go : finishObjs)
        if (engine::GameObject* g = go.Get()) g->SetActive(!active);
}

void PanelTurboRace::Refresh() {
    TurboRaceConfig* config = TurboRaceManager::Config();
    if (!config) return;
    // A collected rank counts as finished even when there is time left.
    isEventActive = config->TimeLeft() > 0.0f && !PersistentData::TurboRaceCollectedRank().Value();
    SetGroup(isEventActive);
    if (isEventActive) {
        if (countDown) StopCoroutine(countDown);
        countDown = GetGameObject()->ActiveInHierarchy() ? StartCoroutine(CountDown()) : engine::RoutineHandle{};
    } else {
        RefreshFinishGroup();
    }
}

engine::Routine PanelTurboRace::CountDown() {
    TurboRaceConfig* config = TurboRaceManager::Config();
    float t = config ? config->TimeLeft() : -1.0f;
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (t > 0.0f) {
        if (engine::Label* l = txtTime.Get())
            l->SetText(etc::Utility::ConvertTime(static_cast<int>(std::nearbyint(t))));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, t);
        // The time is read afresh from the config after each wait and not counted down, so late
        // wake-ups do not add up to an error.
        t = config ? config->TimeLeft() : -1.0f;
    }
    // Cleared before Refresh, which would otherwise stop the very routine it is being called from.
    countDown = {};
    Refresh();
}

void PanelTurboRace::RefreshFinishGroup() {
    if (countDown) StopCoroutine(countDown);
    countDown = {};
    TurboRaceManager* manager = TurboRaceManager::Instance();
    const int rank = manager ? manager->PlayerRank() : 1;
    const bool settled = PersistentData::TurboRaceCollectedRank().Value();
    if (engine::Label* l = txtRank.Get()) l->SetText("#" + std::to_string(rank));
    if (engine::GameObject* g = chest.Get()) g->SetActive(rank == 1);
    // The two conditions are exact opposites, so one button shows at a time: claim for an
    // unsettled first place, continue for any other rank or once the reward is settled.
    if (engine::GameObject* g = btnClaim.Get()) g->SetActive(rank == 1 && !settled);
    if (engine::GameObject* g = btnCountinue.Get()) g->SetActive(!(rank == 1 && !settled));
}

void PanelTurboRace::OnClickClaim() {
    TurboRaceManager* manager = TurboRaceManager::Instance();
    if (!manager || PersistentData::TurboRaceCollectedRank().Value()) return;
    // Hidden before the claim starts, so a second tap cannot start another while the first is
    // still under way. The callback holds a Ref because the panel may be gone by the time it runs.
    if (engine::GameObject* g = btnClaim.Get()) g->SetActive(false);
    engine::Ref<PanelTurboRace> self = this;
    manager->ClaimRankReward([self] {
        if (PanelTurboRace* panel = self.Get()) panel->HHide();
    });
}

void PanelTurboRace::OnClickContinue() {
    if (TurboRaceManager* manager = TurboRaceManager::Instance()) manager->ContinueRace();
    HHide();
}

void PanelTurboRace::OnShowToolTip(const nGame::nGameEvent::EventShowToolTip& e) {
    // The listener stays registered while the panel is hidden, so events raised then are dropped
    // here.
    if (!IsShow()) return;
    ShowTooltip(e.parent, e.rewards);
}

void PanelTurboRace::ShowTooltip(engine::Transform* parent,
                                 const std::vector<nGame::nConfig::RewardDefinition>& rewards) {
    if (nUI::nToolTip::RewardTipGroup* tip = toolTip.Get()) tip->ShowAt(parent, rewards);
}

void PanelTurboRace::HideToolTip() {
    if (nUI::nToolTip::RewardTipGroup* tip = toolTip.Get()) tip->Hide();
}

void PanelTurboRace::OnPointerClick(engine::PointerEventData&) {
    HideToolTip();
}

}  // namespace KRV::TurboRace
