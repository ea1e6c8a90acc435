/*
 * Keeps a popup's lives labels current. Enabling restarts Tick, which calls UpdateLives at once
 * and then after each wait; UpdateLives reads the saved data and the LiveController afresh each
 * time and keeps nothing between calls.
 */
#include "game/nGame/nShopSale/LiveInPopup.h"

#include <algorithm>
#include <string>

#include "game/etc/Utility.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nGame/nData/PersistentData.h"

namespace KRV::Sale {

using nGame::nController::LiveController;
using nGame::nData::PersistentData;

void LiveInPopup::OnEnable() {
    // One routine however often the popup shows (disabling alone does not end it).
    StopCoroutine(ticking);
    ticking = StartCoroutine(Tick());
}

engine::Routine LiveInPopup::Tick() {
    for (;;) {
        UpdateLives();
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

void LiveInPopup::UpdateLives() {
    auto setText = [](const engine::Ref<engine::Label>& label, const std::string& text) {
        if (engine::Label* l = label.Get()) l->SetText(text);
    };
    const bool unlimited = PersistentData::IsLiveUnlimited();
    if (engine::GameObject* badge = infinityLive.Get()) badge->SetActive(unlimited);
    if (unlimited) {
        // An end time that has just passed may give a negative rest, which is shown as zero.
        const int left = LiveController::CountTimeUnlimited(PersistentData::LiveUnlimitedEnd().Value());
        setText(textLiveDetail, etc::Utility::ConvertTime(std::max(0, left)));
        return;
    }
    const int lives = PersistentData::Live().Value();
    setText(textLives, std::to_string(lives));
    // Without a controller its constants stand in, so the widget still shows a text. With a
    // maximum of 5, 4 lives show the wait and 5 or more show "FULL".
    LiveController* controller = LiveController::gInstance();
    const int maxLive = controller ? controller->MaxLive() : LiveController::LIVE_MAX;
    const int wait = controller ? controller->waitTime : LiveController::TIME_WAIT_PER_LIVE;
    setText(textLiveDetail, lives < maxLive ? etc::Utility::ConvertTime(std::max(0, wait)) : std::string("FULL"));
}

}  // namespace KRV::Sale
