#include "game/nUI/nPopup/LevelEndHooks.h"

#include "game/nGame/nController/LevelManager.h"
#include "game/nUI/PopupManager.h"

namespace nUI::nPopup {

void LevelEndHooks::ShowPopupShop(int page) {
    if (showPopupShop)
        showPopupShop(page);
    else
        PopupManager::Notify("shop", page);
}

void LevelEndHooks::SceneTransition(std::function<void()> onCovered, bool skipOpenAnim, bool skipCloseAnim) {
    if (sceneTransition)
        sceneTransition(std::move(onCovered), skipOpenAnim, skipCloseAnim);
    else if (onCovered)
        onCovered();
}

int LevelEndHooks::TimePlay() {
    if (timePlay) return timePlay();
    auto* levels = nGame::nController::LevelManager::Instance();
    return levels ? levels->GetTimePlay() : 0;
}

// Empties all six hooks, so later calls take their fallbacks again.
void LevelEndHooks::Clear() {
    isHaveLoseEvent = {};
    showPopupShop = {};
    sceneTransition = {};
    timePlay = {};
    isWinStreakActive = {};
    refreshBoatRace = {};
}

}  // namespace nUI::nPopup
