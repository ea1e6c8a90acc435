#include "game/nGame/nShopSale/PopupSpecialOffer.h"

#include "game/GameManager.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/SaleGrants.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
using nGame::nShop::IAPController;
using namespace SaleParts;

bool PopupSpecialOffer::LookUp() {
    if (!hasConfig) hasConfig = Find(IDBundle, storeConfig);
    if (!hasConfigSale) hasConfigSale = Find(IDBundleSale, storeConfigSale);
    return hasConfig && hasConfigSale;
}

void PopupSpecialOffer::Start() {
    Rewire(btnBuy, this, &PopupSpecialOffer::OnClickbtnBuy);
    // A product the catalogue lacks stops the setup: there is nothing to sell.
    if (!LookUp()) return;
    for (size_t i = 0; i < storeConfig.content.size() && i < storeConfig.count.size(); ++i) {
        const std::string& word = storeConfig.content[i];
        const int n = storeConfig.count[i];
        if (word == "drill") SetText(drillTxt, "x" + std::to_string(n));
        if (word == "hammer") SetText(hammerTxt, "x" + std::to_string(n));
        if (word == "toolbox") SetText(toolBoxTxt, "x" + std::to_string(n));
        if (word == "magnet") SetText(magnetTxt, "x" + std::to_string(n));
        if (word == "coin") SetText(coinTxt, std::to_string(n));
        if (word == "heart_unlimited") SetText(heartTxt, etc::Utility::ConvertTimeRewardHeart(n));
    }
    if (RemoteConfigControl::screw_collector_active == 0) CheckShowSpecialOffer();
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = StartCoroutine(Countdown());
}

void PopupSpecialOffer::CheckShowSpecialOffer() {
    if (!SaleDataHandler::CheckSpecialOfferRunning()) return;
    if (!::GameManager::isFirstLoad && !::GameManager::isBackShowSpecialOffer) return;
    SShow();
    ::GameManager::isBackShowSpecialOffer = false;
}

void PopupSpecialOffer::SShow() {
    PopupUI::SShow();
    LookUp();
    // The buy label shows what the button sells, the sale product; the normal price only struck through.
    if (hasConfigSale) SetText(priceTxt, IAPController::PriceLabel(storeConfigSale));
    if (hasConfig) SetText(priceTxtSale, IAPController::PriceLabel(storeConfig));
}

void PopupSpecialOffer::HHide() {
    PopupUI::HHide();
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = {};
}

void PopupSpecialOffer::OnClickbtnBuy() {
    // An offer that ended while the popup showed is never sold.
    if (!LookUp() || !SaleDataHandler::CheckSpecialOfferRunning()) {
        HHide();
        return;
    }
    nGame::nShop::PendingPurchase p;
    p.storeId = storeConfigSale.store_id;
    p.grant = GRANT_SPECIAL_OFFER;
    p.entryId = storeConfig.id;
    p.isSpecialOffer = true;
    Buy(std::move(p));
}

engine::Routine PopupSpecialOffer::Countdown() {
    // Started only while the offer runs; whole seconds, as the offer's own count gives them.
    if (SaleDataHandler::CheckSpecialOfferRunning())
        co_await CountDown(txtTimeCounter, [](const SaleDataHandler& d) { return d.TimeLeftSpecialOffer(); });
    countdownRoutine = {};
    // At its end the offer is over: cleared, and its popup no longer sells it.
    SaleDataHandler::CheckSpecialOfferRunning();
    if (IsShow()) HHide();
}

}  // namespace KRV::Sale
