/*
 * Fills the race standings strip inside the win popup. RefreshInWinPopup finds or creates the
 * strip, then Refresh decides whether it shows and merges the player into the bots sorted by
 * points. Each row passes through BoatRaceWinShip::SetData, which picks the player's or the bot's
 * set of labels.
 */
#include "game/nGame/nBoatRace/BoatRaceInWin.h"

#include <algorithm>

#include "engine/Scene.h"
#include "game/etc/UtilityExtension.h"
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/nPopup/PopupParts.h"
#include "game/nUI/nPopup/PopupWin.h"

namespace KRV {

using nGame::nData::PersistentData;

void BoatRaceWinShip::SetData(const std::string& name, int point, bool isPlayer) {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    const std::string progress = std::to_string(point) + "/" + std::to_string(h ? h->Race().level : 0);
    if (engine::GameObject* player = goPlayer.Get()) player->SetActive(isPlayer);
    engine::Label* nameLabel = (isPlayer ? txtPlayerName : txtName).Get();
    engine::Label* progressLabel = (isPlayer ? txtPlayerProgress : txtProgress).Get();
    // A row can change between player and bot from one refresh to the next, so the unused pair of
    // labels is blanked or old text would show through.
    if (engine::Label* other = (isPlayer ? txtName : txtPlayerName).Get()) other->SetText("");
    if (engine::Label* other = (isPlayer ? txtProgress : txtPlayerProgress).Get()) other->SetText("");
    if (nameLabel) nameLabel->SetText(name);
    if (progressLabel) progressLabel->SetText(progress);
}

void BoatRaceInWin::Refresh() {
    // Hidden first, so the early return below leaves no stale standings on screen.
    GetGameObject()->SetActive(false);
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    if (!h || !h->IsUnlock() || !(h->TimeLeft() > 0) || h->IsResetableEvent()) return;
    GetGameObject()->SetActive(true);
    const BoatRaceData& d = h->Data();
    if (engine::Label* l = txtRace.Get())
        l->SetText(nLocalization::LocalizationController::GetText("Boat_Race_X",
                                                                  {etc::UtilityExtension::IntToRoman(d.raceId + 1)}));
    // Sorting works on a copy, which leaves the order of the bots in the race record alone. The
    // stable sort keeps bots with equal points in their recorded order.
    std::vector<BoatRaceBot> bots = d.bots.value_or(std::vector<BoatRaceBot>{});
    std::stable_sort(bots.begin(), bots.end(),
                     [](const BoatRaceBot& a, const BoatRaceBot& b) { return a.point > b.point; });
    const std::string player = PersistentData::UserName().Value().value_or("");
    size_t next = 0;
    bool placed = false;
    for (auto& row : ships) {
        BoatRaceWinShip* ship = row.Get();
        if (!ship) continue;
        // The strict comparison places the player ahead of bots on equal points. With the player
        // at 3 and bots at 5, 3 and 1, the rows read 5, player, 3, 1, and the rows left over are
        // hidden.
        if (next < bots.size() && (placed || bots[next].point > d.playerPoint)) {
            ship->GetGameObject()->SetActive(true);
            ship->SetData(bots[next].name, bots[next].point, false);
            ++next;
        } else if (!placed) {
            ship->GetGameObject()->SetActive(true);
            ship->SetData(player, d.playerPoint, true);
            placed = true;
        } else {
            ship->GetGameObject()->SetActive(false);
        }
    }
}

void BoatRaceInWin::RefreshInWinPopup() {
    nUI::nPopup::PopupWin* win = nUI::nPopup::PopupWin::gInstance();
    if (!win) return;
    BoatRaceInWin* strip = win->GetGameObject()->GetComponentInChildren<BoatRaceInWin>(true);
    // A strip made earlier is used again, so repeated wins in one popup do not stack up copies.
    if (!strip) {
        engine::GameObject* window = nUI::nPopup::PopupParts::WindowOf(*win);
        engine::GameObject* go = engine::Templates::Instantiate(TEMPLATE, window ? window : win->GetGameObject());
        strip = go ? go->GetComponent<BoatRaceInWin>() : nullptr;
    }
    if (strip) strip->Refresh();
}

}  // namespace KRV
