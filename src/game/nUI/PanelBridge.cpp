/*
 * Fills the static PanelHooks callbacks with lambdas that capture nothing. Each looks up the
 * singletons it needs at the moment it runs, so the hooks can be set before those objects exist
 * and pass over one that is absent. Showing and hiding a popup meet in GameLogic's countPopupShow
 * and isPause.
 */
#include "game/nUI/PanelBridge.h"

#include <algorithm>

#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nGameEvent/GameEvents.h"
#include "game/nUI/UIIngame.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nTween/TweenManager.h"
#include "lib/qvm/PanelHooks.h"

namespace nUI {

using lib::qvm::PanelHooks;
using nGame::nController::GameLogic;

void PanelBridge::Install() {
    PanelHooks::finishAllFlyEffects = [] {
        if (nTween::TweenManager* runner = nTween::TweenManager::instance()) runner->FinishAllTween();
    };
    PanelHooks::refreshCoinButton = [] {
        if (nButtonCoin::CoinController* coin = nButtonCoin::CoinController::gInstance()) coin->CheckShowBtnCoin();
    };
    // The open count and the pause follow real transitions only: showing a shown
    // popup or hiding a hidden one must not unbalance the count.
    PanelHooks::popupShown = [](lib::qvm::PanelUI&) {
        if (GameLogic* logic = GameLogic::gInstance()) {
            logic->countPopupShow += 1;
            logic->isPause = true;
        }
    };
    PanelHooks::popupHidden = [](lib::qvm::PanelUI& popup, bool wasShown) {
        GameLogic* logic = GameLogic::gInstance();
        if (logic && wasShown) {
            // Two open popups make the count 2: hiding one leaves 1 and play stays paused, hiding
            // the other gives 0 and lifts the pause. The floor at 0 covers a popup that was shown
            // while no GameLogic existed to count it.
            logic->countPopupShow = std::max(0, logic->countPopupShow - 1);
            logic->isPause = logic->countPopupShow > 0;
            if (logic->isStart && logic->countPopupShow == 0) {
                if (UIIngame* hud = UIIngame::Instance()) hud->ContinueTimeCounter();
            }
        }
        if (nButtonCoin::CoinController* coin = nButtonCoin::CoinController::gInstance()) coin->CheckShowBtnCoin();
        nGame::nGameEvent::EventHidePanel e;
        e.lastPanel = &popup;
        nGame::nGameEvent::EventDispatcher::Raise(e);
    };
}

}  // namespace nUI
