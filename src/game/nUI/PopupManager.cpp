#include "game/nUI/PopupManager.h"

#include "engine/Runtime.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nUI/UIIngame.h"

namespace nUI {

namespace {
PopupManager::Observer& TheObserver() {
    static PopupManager::Observer observer;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Runtime::RegisterResetHook("PopupManager", [] {
            observer = nullptr;
            PopupManager::isShowTutorial = false;
        });
    }
    return observer;
}

void CountShow() {
    if (auto* logic = nGame::nController::GameLogic::gInstance()) {
        ++logic->countPopupShow;
        logic->isPause = true;
    }
}

void Tell(const std::string& popup, int arg) {
    if (auto& o = TheObserver()) o(popup, arg);
}
}  // namespace

void PopupManager::SetObserver(Observer observer) {
    TheObserver() = std::move(observer);
}

void PopupManager::ShowPopupOutOfLive() {
    Tell("out_of_live", 0);
}

void PopupManager::ShowPopupBuyBooster(nGame::nConfig::TypeBooster booster) {
    Tell("buy_booster", static_cast<int>(booster));
}

void PopupManager::ShowPopupLose(int loseId) {
    auto* logic = nGame::nController::GameLogic::gInstance();
    if (logic) {
        // One loss at a time: a second check in the same moment does not open it again.
        if (logic->isLoseShow) return;
        logic->isLose = true;
        logic->isLoseShow = true;
    }
    CountShow();
    Tell("lose", loseId);
}

void PopupManager::ShowPopupWin() {
    auto* logic = nGame::nController::GameLogic::gInstance();
    if (logic && logic->isLoseShow) return;
    CountShow();
    Tell("win", 0);
}

void PopupManager::ShowPopupWinSpecialLevel() {
    auto* logic = nGame::nController::GameLogic::gInstance();
    if (logic && logic->isLoseShow) return;
    CountShow();
    Tell("win_special", 0);
}

void PopupManager::HidePopup() {
    auto* logic = nGame::nController::GameLogic::gInstance();
    if (!logic || logic->countPopupShow <= 0) return;
    // As every popup's hide does (the panel hooks): resume at zero and continue a started level's countdown.
    logic->countPopupShow -= 1;
    logic->isPause = logic->countPopupShow > 0;
    if (logic->isStart && logic->countPopupShow == 0)
        if (auto* hud = UIIngame::Instance()) hud->ContinueTimeCounter();
}

}  // namespace nUI
