/*
 * Links the race record to level events, the home queue and the race screens. Awake claims the
 * single live instance, then registers templates, listeners and hooks, which OnDestroy takes back.
 * Won and lost levels change the points through the data handler and raise isOpenPopupInNextHome,
 * and the next home opening turns that flag into a queued race panel. Screens are created on
 * demand and held in Refs.
 */
#include "game/nGame/nBoatRace/BoatRaceManager.h"

#include <cmath>

#include "engine/GameObject.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nBoatRace/BoatRaceHomeIcon.h"
#include "game/nGame/nBoatRace/BoatRaceInWin.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/PopupManager.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nIngame/UILoseEvent.h"
#include "game/nUI/nPopup/LevelEndHooks.h"

namespace KRV {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;
using EventsTrack = Analytics::AppEventTracker::EventsTrack;

BoatRaceManager* BoatRaceManager::Create(engine::GameObject* root) {
    if (BoatRaceManager* live = Instance()) return live;
    return root->AddComponent<BoatRaceManager>();
}

BoatRaceDataHandler* BoatRaceManager::DataHandler() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->BoatRace() : nullptr;
}

BoatRaceData* BoatRaceManager::Data() {
    BoatRaceDataHandler* handler = DataHandler();
    return handler ? &handler->Data() : nullptr;
}

void BoatRaceManager::Awake() {
    // A second manager removes itself before it registers anything, so events are not counted
    // twice and the live instance stays in place.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    RegisterTemplates();
    ev::EventDispatcher::AddListener(this, &BoatRaceManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &BoatRaceManager::OnPlayerWinGame);
    ev::EventDispatcher::AddListener(this, &BoatRaceManager::OnEndStage);
    ev::EventDispatcher::AddListener(this, &BoatRaceManager::OnPanelHide);
    ev::EventDispatcher::AddListener(this, &BoatRaceManager::OnLoseGame);
    using nUI::nIngame::UILoseEvent;
    // These hooks capture nothing and look the handler up at each call, so they hold no pointer
    // that could go stale when user data or the manager goes away.
    UILoseEvent::tests.boatRaceHasPoints = [] {
        BoatRaceDataHandler* h = DataHandler();
        return h && h->IsUnlock() && !h->Data().isCompletedStage && h->Data().playerPoint > 0;
    };
    UILoseEvent::tests.boatRacePoints = [] {
        BoatRaceData* d = Data();
        return d ? d->playerPoint : 0;
    };
    nUI::nPopup::LevelEndHooks::refreshBoatRace = [] { BoatRaceInWin::RefreshInWinPopup(); };
    etc::EventReport::Set(REPORT_NAME, [] {
        BoatRaceManager* self = Instance();
        return self ? self->ReportLine() : std::string{};
    });
}

void BoatRaceManager::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here. Without this check it would clear the
    // hooks and the report that belong to the live manager.
    if (instance.Get() != this) return;
    instance.Reset();
    ev::EventDispatcher::RemoveListener(this, &BoatRaceManager::OnPanelHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &BoatRaceManager::OnPlayerWinGame);
    ev::EventDispatcher::RemoveListener(this, &BoatRaceManager::OnEndStage);
    ev::EventDispatcher::RemoveListener(this, &BoatRaceManager::OnPanelHide);
    ev::EventDispatcher::RemoveListener(this, &BoatRaceManager::OnLoseGame);
    nUI::nIngame::UILoseEvent::tests.boatRaceHasPoints = {};
    nUI::nIngame::UILoseEvent::tests.boatRacePoints = {};
    nUI::nPopup::LevelEndHooks::refreshBoatRace = {};
    etc::EventReport::Clear(REPORT_NAME);
}

// --- screens -------------------------------------------------------------------------------

lib::qvm::PanelUI* BoatRaceManager::Make(engine::Ref<lib::qvm::PanelUI>& slot, const char* name, bool hideCoins) {
    // The Ref resolves to null once its screen is gone, for example after a scene reload, and a
    // fresh one is then built into the same slot.
    if (lib::qvm::PanelUI* live = slot.Get()) return live;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    lib::qvm::PanelUI* created = gui ? gui->Create(name, true) : nullptr;
    if (!created) return nullptr;
    slot = created;
    // Reached just after creation, so a screen is handed to the coin controller once and not at
    // each lookup.
    if (hideCoins)
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(created);
    return created;
}

lib::qvm::PanelUI* BoatRaceManager::PopupBoatRaceIntro() {
    return Make(intro, INTRO_TEMPLATE, false);
}

lib::qvm::PanelUI* BoatRaceManager::PopupBoatRaceFindPlayer() {
    return Make(findPlayer, FIND_PLAYER_TEMPLATE, true);
}

lib::qvm::PanelUI* BoatRaceManager::PanelBoatRace() {
    return Make(panel, PANEL_TEMPLATE, true);
}

// CheckVisible destroys the icon while the race is locked, so the cached Ref may be empty and the
// icon is then created again. The result is null when there is no home panel.
BoatRaceHomeIcon* BoatRaceManager::HomeIcon() {
    if (BoatRaceHomeIcon* live = homeIcon.Get()) return live;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    engine::GameObject* go = home ? home->CreateHomeIcon(ICON_TEMPLATE, true, -1) : nullptr;
    homeIcon = go ? go->GetComponent<BoatRaceHomeIcon>() : nullptr;
    return homeIcon.Get();
}

// --- flows ---------------------------------------------------------------------------------

void BoatRaceManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    BoatRaceDataHandler* h = DataHandler();
    if (!h || !h->IsUnlock()) return;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    // A result found while loading was raised before anyone listened: it still waits to be seen.
    const BoatRaceData& d = h->Data();
    if (d.isCompletedStage && !d.isViewEndEvent) isOpenPopupInNextHome = true;
    if (h->IsResetableEvent()) {
        // Creates the intro if needed, as it is about to be shown. The other branch reads the slot
        // directly, so no intro is built merely to be taken out of the queue.
        if (lib::qvm::PanelUI* p = PopupBoatRaceIntro(); p && gui) gui->PushPanelToQueue(p, PRIORITY);
    } else if (lib::qvm::PanelUI* p = intro.Get(); p && gui) {
        gui->RemoveFromQueue(p);
    }
    AddBoatRaceToQueue(isOpenPopupInNextHome);
    RefreshHomeIcon();
}

// Stores the wish and makes the queue match it. The flag is set before the GUI check, so a request
// made without a GUI still stands at the next home opening. Removal looks at the existing panel
// and creates none.
void BoatRaceManager::AddBoatRaceToQueue(bool isAdd) {
    isOpenPopupInNextHome = isAdd;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (isAdd) {
        if (lib::qvm::PanelUI* p = PanelBoatRace()) gui->PushPanelToQueue(p, PRIORITY);
    } else if (lib::qvm::PanelUI* p = panel.Get()) {
        gui->RemoveFromQueue(p);
    }
}

void BoatRaceManager::RefreshHomeIcon() {
    if (BoatRaceHomeIcon* icon = HomeIcon()) icon->CheckVisible();
}

void BoatRaceManager::OnPlayerWinGame(const ev::EventWinGame&) {
    BoatRaceDataHandler* h = DataHandler();
    // A finished race takes no more points; its result stays as it is until it is claimed or
    // acknowledged.
    if (!h || !h->IsUnlock() || h->Data().isCompletedStage) return;
    h->AddPoint(1);
    // Read again after AddPoint, because the point just added may be the one that ends the race.
    if (h->Data().isCompletedStage) isOpenPopupInNextHome = true;
}

void BoatRaceManager::OnLoseGame(const ev::EventLoseGame&) {
    BoatRaceDataHandler* h = DataHandler();
    if (!h || !h->IsUnlock() || h->Data().isCompletedStage) return;
    h->ResetPoint();
    // The reset also brings up the race panel at the next home visit, even though the race goes
    // on.
    isOpenPopupInNextHome = true;
}

void BoatRaceManager::OnEndStage(const ev::EventBoatRaceEndStage&) {
    isOpenPopupInNextHome = true;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    // With home already on screen the panel is queued at once; otherwise the flag set above
    // carries the request to the next home opening.
    if (home && home->IsShow() && gui)
        if (lib::qvm::PanelUI* p = PanelBoatRace()) gui->PushPanelToQueue(p, PRIORITY);
}

void BoatRaceManager::OnPanelHide(const ev::EventHidePanel& e) {
    // The null test matters: before the race panel exists panel.Get() is null too, and an event
    // without a panel would otherwise match it.
    if (!e.lastPanel || e.lastPanel != panel.Get()) return;
    RefreshHomeIcon();
    // The panel has now been seen, so the flag is dropped and the panel leaves the queue;
    // otherwise it would come up again at the next home visit.
    AddBoatRaceToQueue(false);
}

void BoatRaceManager::OnClickStartRace() {
    BoatRaceDataHandler* h = DataHandler();
    if (!h || !h->IsResetableEvent()) return;
    h->StartEvent();
    // The cached points belong to the lanes of the previous race and must not serve as starting
    // points for the new one.
    cacheProgress.clear();
    if (lib::qvm::PanelUI* p = PopupBoatRaceFindPlayer())
        p->SShow();
    else
        ShowPanelBoatRace();
}

void BoatRaceManager::ShowPanelBoatRace() {
    BoatRaceDataHandler* h = DataHandler();
    if (!h) return;
    // While a new race may start there are no standings to show, so the intro takes the panel's
    // place.
    if (h->IsResetableEvent()) {
        if (lib::qvm::PanelUI* p = PopupBoatRaceIntro()) p->SShow();
        return;
    }
    lib::qvm::PanelUI* p = PanelBoatRace();
    if (!p) return;
    // A player without a name goes through the rename popup first, which is given the race panel.
    if (!PersistentData::UserName().Value().value_or("").empty())
        p->SShow();
    else
        nUI::PopupManager::ShowPopupRename(p, {});
}

void BoatRaceManager::CollectRewards() {
    BoatRaceDataHandler* h = DataHandler();
    if (!h) return;
    const BoatRaceData& d = h->Data();
    // Only a won race whose chest is still due; a second press finds it taken.
    if (!d.isCompletedStage || d.isViewEndEvent || d.playerPoint < h->Race().level) return;
    // Taken by value, so the chest, the rewards and the level reported below stay those of the won
    // race even after AddRaceId has moved the ladder on.
    const BoatRaceRaceConfig race = h->Race();
    engine::Ref<BoatRaceManager> self = this;
    nUI::PopupManager::ShowPopupReward(
        static_cast<int>(race.chest), race.Rewards(), PLACEMENT,
        [self] {
            if (BoatRaceManager* m = self.Get()) m->ShowPanelBoatRace();
        },
        [] {
            BoatRaceDataHandler* handler = DataHandler();
            if (!handler) return;
            // Must come before AddRaceId, whose save writes this flag along with the new race id.
            // The flag also makes a later CollectRewards return at its guard.
            handler->Data().isViewEndEvent = true;
            handler->AddRaceId();  // saves the whole record
            ev::EventMissionProgress mission;
            mission.missionType = MissionType::BoatRaceWin;
            mission.value = 1;
            ev::EventDispatcher::Raise(mission);
        });
    Analytics::AppEventTracker::ClaimEventReward(EventsTrack::EVENT_NAME::boat_race, "1", race.level);
}

void BoatRaceManager::LoseStage() {
    BoatRaceDataHandler* h = DataHandler();
    if (!h) return;
    BoatRaceData& d = h->Data();
    if (!d.isCompletedStage || d.isViewEndEvent) return;
    // Marks the result as seen before anything else, so a repeated call stops at the guard and the
    // loss is reported once.
    d.isViewEndEvent = true;
    h->Save();
    // The "0" stands for a lost race, where CollectRewards sends "1"; the value is the points
    // reached and not the target.
    Analytics::AppEventTracker::ClaimEventReward(EventsTrack::EVENT_NAME::boat_race, "0", d.playerPoint);
    if (lib::qvm::PanelUI* p = PopupBoatRaceIntro()) p->SShow();
}

void BoatRaceManager::AddPoint() {
    if (BoatRaceDataHandler* h = DataHandler()) h->AddPoint(1);
}

// Builds one line of key=value pairs. An unlocked race at 3 of 10 points, with the best bot at 4,
// begins "active=1 state=racing race=0 points=3/10 best_bot=4". A missing or disabled handler
// gives just "active=0".
std::string BoatRaceManager::ReportLine() {
    BoatRaceDataHandler* h = DataHandler();
    if (!h || !h->IsEnabled()) return "active=0";
    const bool unlocked = h->IsUnlock();
    const BoatRaceData& d = h->Data();
    // The order of the tests matters: locked hides the rest, an unfinished race is racing, a
    // finished and unseen one is won or lost by its points, and a seen result is idle.
    const char* state = !unlocked             ? "locked"
                        : !d.isCompletedStage ? "racing"
                        : !d.isViewEndEvent   ? (d.playerPoint >= h->Race().level ? "won" : "lost")
                                              : "idle";
    std::string line = std::string("active=") + (unlocked ? "1" : "0") + " state=" + state;
    line += " race=" + std::to_string(d.raceId);
    line += " points=" + std::to_string(d.playerPoint) + "/" + std::to_string(h->Race().level);
    int best = 0;
    if (d.bots)
        for (const auto& bot : *d.bots)
            best = std::max(best, bot.point);
    line += " best_bot=" + std::to_string(best);
    line += " rank=" + std::to_string(h->GetPlayerRank());
    // Rounds to whole seconds; under the default rounding mode halves go to the even number, so
    // 90.5 gives 90.
    line += " left=" + std::to_string(unlocked ? static_cast<int>(std::nearbyint(h->TimeLeft())) : 0);
    return line;
}

}  // namespace KRV
