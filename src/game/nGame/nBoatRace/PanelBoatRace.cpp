/*
 * Draws the race panel from the stored race data and animates the boats. SShow either hands over
 * to the intro or shows the panel and calls Refresh, which restarts the countdown, lays out the
 * lanes in SetupShips and then sails the boats in MoveShips. That order matters: MoveShips stops
 * at the first inactive ship and reads progress slots that SetupShips has sized. The last shown
 * points live in the manager's cacheProgress, not in the panel, so the next Refresh starts from
 * them. The win and lose buttons close the panel and pass the result to the manager.
 */
#include "game/nGame/nBoatRace/PanelBoatRace.h"

#include <cmath>

#include "game/Tracker/AppEventTracker.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/etc/UtilityExtension.h"
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nLocalization/LocalizationController.h"
#include "game/nUI/GUIManager.h"

namespace KRV {

using EventsTrack = Analytics::AppEventTracker::EventsTrack;
using nGame::nData::PersistentData;
using nLocalization::LocalizationController;

namespace {
// Falls back to an empty name when the user data, its config or the chest's entry is missing, so
// callers assign the result unchecked.
std::string ChestSprite(nGame::nConfig::TypeChest type) {
    auto* data = nGame::nData::UserDataManager::Instance();
    const auto* chest = data && data->config ? data->config->GetChestConfig(type) : nullptr;
    return chest ? chest->chestClose : "";
}
}  // namespace

// Each link from the GUI manager to the rect may be null. A canvas with a zero or negative side
// also gets the fallback, so lane widths computed from this stay above zero.
engine::Vector2 PanelBoatRace::CanvasSize() {
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    engine::Canvas* canvas = gui ? gui->CanvasPopup() : nullptr;
    engine::RectTransform* rect = canvas ? canvas->GetGameObject()->GetRectTransform() : nullptr;
    const engine::Vector2 size = rect ? rect->Size() : engine::Vector2{};
    return size.x > 0 && size.y > 0 ? size : engine::Vector2{1080, 1920};
}

// best starts at 0, so an empty list or one with no points gives lane 0. For example {3, 5, 5}
// gives lane 1, since the second 5 doesn't beat the first, and {4, 4} gives lane 0.
int PanelBoatRace::LeaderLane(const std::vector<int>& points) {
    int leader = 0, best = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i] > best) leader = static_cast<int>(i), best = points[i];
    return leader;
}

void PanelBoatRace::Start() {
    PopupUI::Start();
    // On the 1920-high fallback canvas this leaves 1920 - 680 = 1240 for both the sea and the
    // foreground.
    const float sea = CanvasSize().y - SEA_MARGIN;
    if (engine::RectTransform* r = rectSea.Get()) r->sizeDelta = {0, sea};
    if (engine::RectTransform* r = rectForeground.Get()) r->sizeDelta = {0, sea};
}

void PanelBoatRace::SShow() {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    BoatRaceManager* m = BoatRaceManager::Instance();
    if (!h || !m) return;
    // Returns before the base class shows anything, so neither the panel nor its open event
    // appears when the intro takes over.
    if (h->IsResetableEvent()) {
        if (lib::qvm::PanelUI* intro = m->PopupBoatRaceIntro()) intro->SShow();
        return;
    }
    PopupUI::SShow();
    Analytics::AppEventTracker::OpenEventPopup(EventsTrack::EVENT_NAME::boat_race, isAutoShow);
    // Comes after the base show because Refresh starts the countdown only if the object is active
    // in the hierarchy.
    Refresh();
}

void PanelBoatRace::HHide() {
    // Read before the base class hides the panel, so calling HHide on a panel that isn't shown
    // sends no close event.
    const bool wasShown = IsShow();
    if (countDown) StopCoroutine(countDown);
    countDown = {};
    if (nUI::nToolTip::ChestToolTip* tip = chestToolTip.Get()) tip->Hide();
    PopupUI::HHide();
    if (wasShown) Analytics::AppEventTracker::CloseEventPopup(EventsTrack::EVENT_NAME::boat_race);
}

void PanelBoatRace::Refresh() {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    if (!h) return;
    const BoatRaceRaceConfig& race = h->Race();
    const BoatRaceData& d = h->Data();
    if (engine::Image* img = chest.Get()) img->sprite = ChestSprite(race.chest);
    // raceId counts from zero, so race 0 is titled with the numeral I.
    if (engine::Label* l = txtTitle.Get())
        l->SetText(LocalizationController::GetText("Boat_Race_X", {etc::UtilityExtension::IntToRoman(d.raceId + 1)}));
    // Refresh can run again on a panel that is already open. Without this stop, two countdowns
    // would write to the same label and each would end by hiding the panel.
    if (countDown) StopCoroutine(countDown);
    engine::Ref<PanelBoatRace> self = this;
    countDown = GetGameObject()->ActiveInHierarchy()
                    ? StartCoroutine(PeriodCountDown(txtTime,
                                                     [self] {
                                                         if (PanelBoatRace* p = self.Get()) {
                                                             // Clears the handle first, so that HHide doesn't try
                                                             // to stop the very coroutine that is calling it.
                                                             p->countDown = {};
                                                             p->HHide();
                                                         }
                                                     }))
                    : engine::RoutineHandle{};
    // Both result objects start switched off; MoveShips turns on the one that fits a completed
    // race.
    if (engine::GameObject* g = goWin.Get()) g->SetActive(false);
    if (engine::GameObject* g = goLose.Get()) g->SetActive(false);
    SetupShips();
    MoveShips();
    // Runs after MoveShips because it copies the x that MoveShips gave the leader marker. A lost
    // race passes here too, but its win object stays inactive.
    if (d.isCompletedStage) {
        if (engine::Image* img = winChest.Get()) img->sprite = ChestSprite(race.chest);
        engine::GameObject* win = goWin.Get();
        engine::RectTransform* marker = topShip.Get();
        if (win && marker)
            win->GetRectTransform()->anchoredPosition = {marker->anchoredPosition.x,
                                                         win->GetRectTransform()->anchoredPosition.y};
    } else if (engine::Label* l = txtDescription.Get()) {
        l->SetText(LocalizationController::GetText("UI_BOAT_RACE_DES", {std::to_string(race.level)}));
    }
}

void PanelBoatRace::SetupShips() {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    BoatRaceManager* m = BoatRaceManager::Instance();
    if (!h || !m) return;
    // One lane for the player plus one per bot. Ships beyond that number are switched off below.
    const int n = h->Race().botCount + 1;
    const float width = CanvasSize().x;
    for (size_t i = 0; i < shipList.size(); ++i) {
        BoatRaceShip* ship = shipList[i].Get();
        if (!ship) continue;
        const bool active = static_cast<int>(i) < n;
        ship->GetGameObject()->SetActive(active);
        if (engine::Transform* block = ship->txtPointConainer()) block->GetGameObject()->SetActive(active);
        if (!active) continue;
        // Adds slots holding 0 and keeps existing ones, so a lane seen for the first time sails
        // from the start. MoveShips indexes this vector without a bounds check and relies on it
        // being long enough.
        if (m->cacheProgress.size() <= i) m->cacheProgress.resize(i + 1, 0);
        // With a width of 1080 and 5 lanes, each lane is 216 wide and the centres fall at 108,
        // 324, 540, 756 and 972.
        ship->GetGameObject()->GetRectTransform()->anchoredPosition = {LaneX(width, n, static_cast<int>(i)), 0};
        ship->ChangeTxtParent(rectForeground.Get());
    }
    for (size_t i = 0; i < lineList.size(); ++i) {
        engine::RectTransform* line = lineList[i].Get();
        if (!line) continue;
        // n lanes need n - 1 separators: for 5 lanes across 1080 they stand at 216, 432, 648 and
        // 864.
        const bool active = static_cast<int>(i) < n - 1;
        line->GetGameObject()->SetActive(active);
        if (active) line->anchoredPosition = {LineX(width, n, static_cast<int>(i)), line->anchoredPosition.y};
    }
}

void PanelBoatRace::MoveShips() {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    BoatRaceManager* m = BoatRaceManager::Instance();
    if (!h || !m) return;
    const BoatRaceData& d = h->Data();
    const int level = h->Race().level;
    const bool over = d.isCompletedStage;
    // A completed race counts as lost when the player has fewer points than the race's level;
    // reaching the level exactly is a win.
    const bool lost = over && d.playerPoint < level;
    if (over && lost) {
        if (engine::GameObject* g = goLose.Get()) g->SetActive(true);
        if (engine::Label* l = txtDescription.Get()) l->SetText(LocalizationController::GetText("UI_BOAT_RACE_LOSE"));
    } else if (over) {
        engine::GameObject* win = goWin.Get();
        BoatRaceShip* first = shipList.empty() ? nullptr : shipList[0].Get();
        if (win && first) {
            const int n = h->Race().botCount + 1;
            // Makes the win object one lane wide, keeping its height.
            win->GetRectTransform()->sizeDelta = {CanvasSize().x / n, win->GetRectTransform()->sizeDelta.y};
        }
        if (win) win->SetActive(true);
        if (engine::Label* l = txtDescription.Get())
            l->SetText(LocalizationController::GetText("UI_BOAT_RACE_DES", {std::to_string(level)}));
    }
    const std::vector<BoatRaceBot> bots = d.bots.value_or(std::vector<BoatRaceBot>{});
    const std::string player = PersistentData::UserName().Value().value_or("");
    std::vector<int> points;
    for (size_t i = 0; i < shipList.size(); ++i) {
        BoatRaceShip* ship = shipList[i].Get();
        if (!ship || !ship->GetGameObject()->ActiveSelf()) break;
        const bool isPlayer = i == 0;
        // Lane i shows bot i - 1, so the loop ends once the bots run out. With no bot list, only
        // the player's lane is filled.
        if (!isPlayer && i - 1 >= bots.size()) break;
        const std::string& name = isPlayer ? player : bots[i - 1].name;
        const int point = isPlayer ? d.playerPoint : bots[i - 1].point;
        // The boat is set at its cached points, sent to the current ones, and then the cache is
        // updated. A racer cached at 2 who now has 5 sails from 2 to 5 and stands at 5 on the next
        // Refresh. Updating the cache earlier would lose the starting point.
        ship->SetData(name, m->cacheProgress[i], level);
        if (lost) ship->SetLose();
        ship->PlayMove(point);
        m->cacheProgress[i] = point;
        points.push_back(point);
    }
    // The loop above breaks instead of skipping a lane, so an index into points is also an index
    // into shipList. The size check below covers an empty shipList, for which the leader is still
    // 0.
    const int leader = LeaderLane(points);
    if (engine::RectTransform* marker = topShip.Get(); marker && leader < static_cast<int>(shipList.size()))
        if (BoatRaceShip* lane = shipList[leader].Get())
            marker->anchoredPosition = {lane->GetGameObject()->GetRectTransform()->anchoredPosition.x,
                                        marker->anchoredPosition.y};
}

// Shared with the intro popup. With no handler or no time left the loop is skipped and onEnd runs
// straight away; a countdown that is stopped early never reaches onEnd.
engine::Routine PanelBoatRace::PeriodCountDown(engine::Ref<engine::Label> label, std::function<void()> onEnd) {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    float t = h ? h->TimeLeft() : 0;
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (t > 0) {
        if (engine::Label* l = label.Get()) l->SetText(etc::Utility::ConvertTime(static_cast<int>(std::nearbyint(t))));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, t);
        // The time left is read again from the handler instead of being counted down here, so late
        // wake-ups don't add up to a drift.
        t = h ? h->TimeLeft() : 0;
    }
    if (onEnd) onEnd();
}

void PanelBoatRace::OnClickWin() {
    if (engine::GameObject* g = goWin.Get()) g->SetActive(false);
    // Rewards are collected while the panel is still open; OnClickLose works the other way round
    // and hides the panel before calling LoseStage.
    if (BoatRaceManager* m = BoatRaceManager::Instance()) m->CollectRewards();
    HHide();
}

void PanelBoatRace::ShowTooltip() {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    nUI::nToolTip::ChestToolTip* tip = chestToolTip.Get();
    engine::Image* img = chest.Get();
    if (!h || !tip || !img) return;
    // The rewards go in before the tooltip is placed, and KeepOnScreen comes last because it works
    // on the position Show has set.
    tip->Init(h->Race().Rewards());
    tip->Show(img->GetTransform()->Position(), true);
    tip->KeepOnScreen();  // the chest stands by the header's right edge
}

void PanelBoatRace::OnPointerClick(engine::PointerEventData&) {
    if (nUI::nToolTip::ChestToolTip* tip = chestToolTip.Get()) tip->Hide();
}

void PanelBoatRace::OnClickLose() {
    if (engine::GameObject* g = goLose.Get()) g->SetActive(false);
    BoatRaceManager* m = BoatRaceManager::Instance();
    HHide();
    if (m) m->LoseStage();
}

}  // namespace KRV
