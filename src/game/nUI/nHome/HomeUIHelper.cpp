/*
 * Ties two controllers' widgets to this component being enabled or disabled; each controller is
 * looked up anew on every call and tested by itself, so one missing does not stop the other.
 */
#include "game/nUI/nHome/HomeUIHelper.h"

#include "game/nGame/nController/LiveController.h"
#include "game/nUI/nButtonCoin/CoinController.h"

namespace nUI::nHome {

void HomeUIHelper::OnEnable() {
    if (auto* coin = nButtonCoin::CoinController::gInstance()) coin->ShowButtonCoin();
    if (auto* lives = nGame::nController::LiveController::gInstance()) lives->ShowButtonLive();
}

void HomeUIHelper::OnDisable() {
    if (auto* coin = nButtonCoin::CoinController::gInstance()) coin->HideButtonCoin();
    if (auto* lives = nGame::nController::LiveController::gInstance()) lives->HideButtonLive();
}

}  // namespace nUI::nHome
