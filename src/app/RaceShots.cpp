/*
 * Stages the race events' screens as a table of named shots. Each entry pairs a returning player
 * on a date when the event runs with an action that brings the event to a chosen point and opens
 * its screen. The actions work through the event managers' singletons and the saved data, so they
 * need a booted game. Lookups by name go on to the mission and ice quest shots.
 */
#include "app/RaceShots.h"

#include <algorithm>

#include "app/IceQuestShots.h"
#include "app/MissionShots.h"
#include "app/StagedPlayer.h"

#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nTurboRace/TurboRaceConfig.h"
#include "game/nGame/nTurboRace/TurboRaceManager.h"
#include "game/nUI/PopupManager.h"

namespace app {

namespace {

using nGame::nData::PersistentData;

// A returning, named player at `level` on `iso`'s date.
std::function<void()> Player(int level, const char* iso) {
    // A name the player typed, the same as in the tournament's shots.
    return [level, iso] { StageReturningPlayer(iso, level, "Sam", false); };
}

// The intro alone over home: the first home's queued popups (the daily reward first) are put away.
void TurboIntro() {
    CloseAllOverHome();
    if (auto* m = KRV::TurboRace::TurboRaceManager::Instance()) m->ShowPopupTurboRaceIntro();
}

void BoatIntro() {
    CloseAllOverHome();
    if (auto* m = KRV::BoatRaceManager::Instance())
        if (lib::qvm::PanelUI* intro = m->PopupBoatRaceIntro()) intro->SShow();
}

// Plays `later` seconds of an accepted race: the calendar moves only after AcceptRace, so that
// time counts as spent in the race. "turbo_race" thus shows 34 points ten minutes in.
void TurboRace(int point, double later) {
    auto* m = KRV::TurboRace::TurboRaceManager::Instance();
    if (!m) return;
    if (auto* intro = m->FindIntro()) intro->HHide();
    m->AcceptRace();
    PersistentData::TurboRacePoint().SetValue(point);
    StagedCalendar().AdvanceSeconds(later);
    m->ShowPanelTurboRace();
}

// Writes the standings straight into the started event and opens nothing; the caller then shows
// the panel or the win popup over them.
void BoatRace(std::vector<int> bots, int player) {
    auto* m = KRV::BoatRaceManager::Instance();
    auto* h = KRV::BoatRaceManager::DataHandler();
    if (!m || !h) return;
    if (auto* intro = m->FindIntro()) intro->HHide();
    h->StartEvent();
    auto& d = h->Data();
    // Stops at the shorter of the two lists, and does nothing when the event has no bots.
    for (size_t i = 0; i < bots.size() && d.bots && i < d.bots->size(); ++i) {
        (*d.bots)[i].point = bots[i];
        (*d.bots)[i].nextAddPoint = int64_t{1} << 40;
    }
    d.playerPoint = player;
    const int level = h->Race().level;
    // One racer at the goal is enough. With a goal of 5, bots {2, 5, 3, 1} complete the stage
    // though the player has 3, while {2, 1, 4, 0} leave it open.
    d.isCompletedStage = player >= level || std::any_of(bots.begin(), bots.end(), [&](int b) { return b >= level; });
    h->Save();
}

}  // namespace

const std::vector<RaceShot>& RaceShots() {
    // Wednesday: the turbo race's day only; Friday: the boat race's (and the turbo race's).
    static const std::vector<RaceShot> shots = {
        {"turbo_intro", Player(40, "2025-03-12T10:00:00Z"), TurboIntro},
        {"turbo_race", Player(40, "2025-03-12T10:00:00Z"), [] { TurboRace(34, 600); }},
        {"turbo_finished", Player(40, "2025-03-12T10:00:00Z"), [] { TurboRace(400, 1900); }},
        {"boat_intro", Player(22, "2025-03-14T10:00:00Z"), BoatIntro},
        {"boat_race", Player(22, "2025-03-14T10:00:00Z"),
         [] {
             BoatRace({2, 1, 4, 0}, 3);
             KRV::BoatRaceManager::Instance()->ShowPanelBoatRace();
         },
         5},
        {"boat_race_lost", Player(22, "2025-03-14T10:00:00Z"),
         [] {
             BoatRace({2, 5, 3, 1}, 3);
             KRV::BoatRaceManager::Instance()->ShowPanelBoatRace();
         },
         5},
        {"win_boat_race", Player(22, "2025-03-14T10:00:00Z"),
         [] {
             BoatRace({4, 2, 2, 1}, 1);
             nUI::PopupManager::ShowPopupWin();
         },
         3},
    };
    return shots;
}

// The returned pointer refers to a static table, so it outlives the call. These shots come first
// if a name is in several tables.
const RaceShot* FindRaceShot(const std::string& name) {
    for (const auto& s : RaceShots())
        if (s.name == name) return &s;
    if (const RaceShot* mission = FindMissionShot(name)) return mission;
    return FindIceQuestShot(name);
}

}  // namespace app
