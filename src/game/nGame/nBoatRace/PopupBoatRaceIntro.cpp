/*
 * Presents the chain of races as a row of chests along a progress bar and lets the player start
 * the current one. SShow builds the row first, then marks the chests of earlier races as opened,
 * highlights the current one, fills the bar and starts the countdown borrowed from PanelBoatRace.
 * A click starts the race through the manager, and both the click and the end of the period close
 * the popup.
 */
#include "game/nGame/nBoatRace/PopupBoatRaceIntro.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nBoatRace/BoatRaceDataHandler.h"
#include "game/nGame/nBoatRace/BoatRaceManager.h"
#include "game/nGame/nBoatRace/PanelBoatRace.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nUI/nReward/ChestUI.h"

namespace KRV {

namespace {
const nGame::nConfig::ChestConfig* ChestOf(nGame::nConfig::TypeChest type) {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data && data->config ? data->config->GetChestConfig(type) : nullptr;
}
}  // namespace

void PopupBoatRaceIntro::BuildChests() {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    engine::GameObject* parent = chestsParent.Get();
    // The row is kept between shows and rebuilt only when its size differs from the number of
    // configured races.
    if (!h || !parent || chests.size() == h->boatRaceConfigs.size()) return;
    for (auto& c : chests)
        if (engine::GameObject* go = c.Get()) engine::Destroy(go);
    chests.clear();
    const size_t count = h->boatRaceConfigs.size();
    const float step = barWidth / static_cast<float>(std::max<size_t>(count, 1));
    for (size_t i = 0; i < count; ++i) {
        // A race whose chest has no config gets a plain UI object, which still holds its place in
        // the row.
        const auto* config = ChestOf(h->boatRaceConfigs[i].chest);
        engine::GameObject* go = config ? engine::Templates::Instantiate(config->chestPrefab, parent)
                                        : engine::GameObject::CreateUI("Chest", parent);
        if (!go) continue;
        go->GetTransform()->SetLocalScale({0.35f, 0.35f, 1});  // the chest widget keeps its own size
        // With a barWidth of 800 and 4 races the step is 200, so the chests stand at -200, 0, 200
        // and 400, the last one at the bar's right end.
        go->GetRectTransform()->anchoredPosition = {-barWidth / 2 + step * (static_cast<float>(i) + 1), 0};
        chests.push_back(go);
    }
}

void PopupBoatRaceIntro::SShow() {
    BoatRaceDataHandler* h = BoatRaceManager::DataHandler();
    // An empty list must stop here: the clamp below would get an upper bound of -1, and the bar's
    // width would be divided by zero.
    if (!h || h->boatRaceConfigs.empty()) return;
    PopupUI::SShow();
    BuildChests();
    const int count = static_cast<int>(h->boatRaceConfigs.size());
    // A raceId past the last race stays on the last chest.
    const int c = std::clamp(h->Data().raceId, 0, count - 1);
    for (int i = 0; i < static_cast<int>(chests.size()); ++i) {
        engine::GameObject* go = chests[i].Get();
        if (!go) continue;
        if (auto* chest = go->GetComponent<ChestUI>()) chest->SetOpened(i < c);
        if (i == c) {
            if (engine::Image* main = imageChestMain.Get())
                if (const auto* config = ChestOf(h->boatRaceConfigs[i].chest)) main->sprite = config->chestClose;
            if (engine::RectTransform* fx = fxChest.Get())
                fx->anchoredPosition = go->GetRectTransform()->anchoredPosition;
        }
    }
    // The fill is the share of races before the current one: index 2 of 4 on an 800 bar gives 400.
    // The first race gives 0, and the last stays short of full.
    if (engine::RectTransform* bar = progressBar.Get())
        bar->sizeDelta = {barWidth * static_cast<float>(c) / static_cast<float>(count), bar->sizeDelta.y};
    // Showing the popup again replaces the running countdown, so only one writes to the label.
    if (countDown) StopCoroutine(countDown);
    engine::Ref<PopupBoatRaceIntro> self = this;
    countDown = StartCoroutine(PanelBoatRace::PeriodCountDown(txtTime, [self] {
        if (PopupBoatRaceIntro* p = self.Get()) {
            // As in the panel, the handle is emptied before HHide so the countdown isn't stopped
            // from inside itself.
            p->countDown = {};
            p->HHide();
        }
    }));
}

void PopupBoatRaceIntro::HHide() {
    if (countDown) StopCoroutine(countDown);
    countDown = {};
    PopupUI::HHide();
}

void PopupBoatRaceIntro::OnClick() {
    if (BoatRaceManager* m = BoatRaceManager::Instance()) m->OnClickStartRace();
    HHide();
}

}  // namespace KRV
