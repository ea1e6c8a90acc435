#include "game/nUI/nPopup/PopupLeave.h"

#include "game/GameManager.h"
#include "game/nGame/nController/LevelManager.h"
#include "game/nGame/nController/LiveController.h"
#include "game/nUI/nPopup/LevelEndHooks.h"
#include "game/nUI/nPopup/PopupParts.h"

namespace nUI::nPopup {

using nGame::nController::LevelManager;
using nGame::nController::LiveController;

void PopupLeave::SShow() {
    PopupUI<PopupLeave>::SShow();
    PopupParts::Pop(PopupParts::WindowOf(*this));
    step = 0;
    if (Content1) Content1->SetActive(true);
    if (Content2) Content2->SetActive(false);
}

void PopupLeave::OnClickLeave() {
    // One way out: a second press while the transition runs must not take a second life.
    if (leaving) return;
    const bool special = LevelManager::IsSpecialLevel(-1);
    if (step > 0 || special || !LevelEndHooks::IsHaveLoseEvent()) {
        leaving = true;
        ::GameManager::isBackToHome = true;
        auto leave = [] {
            if (LiveController* live = LiveController::gInstance()) live->DecreaseLive(false);
        };
        if (special) {
            // No life is taken on the special level; the fade just plays over the reload.
            leave();
            LevelEndHooks::SceneTransition(nullptr, false, false);
        } else {
            LevelEndHooks::SceneTransition(leave, false, true);
        }
        return;
    }
    if (Content1) Content1->SetActive(false);
    if (Content2) Content2->SetActive(true);
    ++step;
}

}  // namespace nUI::nPopup
