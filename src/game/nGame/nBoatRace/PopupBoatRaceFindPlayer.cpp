/*
 * Shows a short wait, then opens the race panel through the manager and closes itself.
 */
#include "game/nGame/nBoatRace/PopupBoatRaceFindPlayer.h"

#include "game/nGame/nBoatRace/BoatRaceManager.h"

namespace KRV {

void PopupBoatRaceFindPlayer::SShow() {
    PopupUI::SShow();
    StartCoroutine(WaitAndShowRace());
}

engine::Routine PopupBoatRaceFindPlayer::WaitAndShowRace() {
    co_await engine::WaitForSeconds{WAIT};
    if (BoatRaceManager* m = BoatRaceManager::Instance()) m->ShowPanelBoatRace();
    // Runs even without a manager, so the popup doesn't stay open.
    HHide();
}

}  // namespace KRV
