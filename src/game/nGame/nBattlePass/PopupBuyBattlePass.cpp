/*
 * Fills the gold pass offer when it opens and keeps its countdown running while it is shown. SShow
 * looks up both store bundles by the ids in the battle pass data, writes their price labels, then
 * starts the countdown routine, which HHide stops. The buy buttons hand over to BattlePassManager,
 * where a single flag tells the two passes apart.
 */
#include "game/nGame/nBattlePass/PopupBuyBattlePass.h"

#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nBattlePass/BattlePassConfigDatabase.h"
#include "game/nGame/nBattlePass/BattlePassManager.h"
#include "game/nGame/nShop/IAPController.h"

namespace KRV::BattlePass {

using nGame::nShop::IAPController;

BattlePassConfigDatabase* PopupBuyBattlePass::DataHandler() {
    return BattlePassManager::DataHandler();
}

void PopupBuyBattlePass::SShow() {
    PopupUI::SShow();
    if (BattlePassConfigDatabase* data = DataHandler()) {
        if (const auto* gold = IAPController::GetConfig(data->IDBundleGold); gold && priceTxtGold)
            priceTxtGold->SetText(IAPController::PriceLabel(*gold));
        if (const auto* ultimate = IAPController::GetConfig(data->IDBundleUltimate); ultimate && priceTxtUltimate)
            priceTxtUltimate->SetText(IAPController::PriceLabel(*ultimate));
    }
    // A second SShow without a HHide between them would otherwise leave two routines writing the
    // same label.
    if (counter) StopCoroutine(counter);
    counter = StartCoroutine(IEBattlePassCounter());
}

void PopupBuyBattlePass::HHide() {
    PopupUI::HHide();
    if (counter) StopCoroutine(counter);
    counter = {};
}

engine::Routine PopupBuyBattlePass::IEBattlePassCounter() {
    BattlePassConfigDatabase* data = DataHandler();
    if (!data) co_return;
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(data->TimeLeft());
    while (data->TimeLeft() > 0) {
        if (txtTimeCounter)
            txtTimeCounter->SetText(etc::Utility::ConvertTime(etc::Utility::RoundToInt(data->TimeLeft())));
        co_await wait;
        // The wait is handed the new time left on each turn, so the refresh interval can follow
        // the countdown.
        etc::ClockExtension::UpdateClock(wait, data->TimeLeft());
    }
    // The loop's last text came from a time still above zero, so the final zero is written here.
    if (txtTimeCounter) txtTimeCounter->SetText(etc::Utility::ConvertTime(0));
}

void PopupBuyBattlePass::OnClickBuyGold() {
    if (BattlePassManager* manager = BattlePassManager::Instance()) manager->BuyGoldPass(false);
}

void PopupBuyBattlePass::OnClickBuyUltimate() {
    if (BattlePassManager* manager = BattlePassManager::Instance()) manager->BuyGoldPass(true);
}

}  // namespace KRV::BattlePass
