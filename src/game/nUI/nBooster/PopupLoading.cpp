/*
 * Shows a loading cover and pays the quick break's coins when it is hidden. Open sets the badge
 * before showing, and HHide reads that badge to decide whether to pay.
 */
#include "game/nUI/nBooster/PopupLoading.h"

#include "game/nGame/nData/PersistentData.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nSetting/PopupWidgets.h"

namespace nUI::nBooster {

PopupLoading* PopupLoading::Open(bool isAdBreak) {
    PopupLoading* popup = nSetting::PopupWidgets::Obtain<PopupLoading>(TEMPLATE, &RegisterTemplate);
    if (!popup) return nullptr;
    popup->SetupAdsBreak(isAdBreak);
    popup->SShow();
    return popup;
}

void PopupLoading::Close() {
    if (PopupLoading* popup = gInstance()) popup->HHide();
}

void PopupLoading::SetupAdsBreak(bool isAdbreak) {
    if (engine::GameObject* badge = extraCoin.Get()) badge->SetActive(isAdbreak);
}

void PopupLoading::HHide() {
    // Paid once per show: a second hide of a hidden popup pays nothing.
    engine::GameObject* badge = extraCoin.Get();
    if (IsShow() && badge && badge->ActiveSelf()) {
        // The flight starts at the coin picture, or at the popup itself if that reference is
        // empty. Without a coin controller the five coins are added straight to the balance.
        const engine::Vector3 from = tfCoin ? tfCoin->Position() : GetTransform()->Position();
        if (auto* coin = nButtonCoin::CoinController::gInstance())
            coin->FlyCoinVfx(QUICK_BREAK_COINS, from, "quick_break");
        else
            nGame::nData::PersistentData::Coin().SetValue(nGame::nData::PersistentData::Coin().Value() +
                                                          QUICK_BREAK_COINS);
    }
    // Must come after the payment, which relies on IsShow still being true.
    PopupUI::HHide();
}

}  // namespace nUI::nBooster
