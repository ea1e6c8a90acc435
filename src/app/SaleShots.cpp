/*
 * Sets up the sale popups in two steps around the game's boot. PrepareSaleShot writes the saved
 * state that the boot then reads, so RunShot calls it after PersistentData::Init and before
 * BootScene::Start. ShowSaleShot runs once loading is over, turns the sales on in the remote
 * config and opens the popup that matches the name.
 */
#include "app/SaleShots.h"

#include <array>
#include <chrono>

#include "game/etc/DateTime.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nUI/GUIManager.h"
#include "lib/qvm/PanelUI.h"

namespace app {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;

namespace {
// Each name is also listed in TestScreenNames, because IsTestScreen does not ask IsSaleShot.
constexpr std::array NAMES = {"piggy_bank", "endless_sale", "special_offer", "remove_ads", "gift_coupon", "sale_icons"};
}  // namespace

bool IsSaleShot(const std::string& screen) {
    for (const char* n : NAMES)
        if (screen == n) return true;
    return false;
}

void PrepareSaleShot(const std::string&) {
    const etc::DateTime now = etc::DateTimeText::UtcNow();
    // Replaces the level 9 that RunShot gives a fresh save.
    PersistentData::PlayingLevel().SetValue(24);
    PersistentData::CurrentPiggyCoin().SetValue(900);
    PersistentData::LastPiggyBankPurchaseTime().SetValue(etc::Text{""});
    PersistentData::EndlessSaleProgress().SetValue(0);
    PersistentData::EndlessSaleEnd().SetValue(etc::Text{""});
    PersistentData::IsSpecialOfferActive().SetValue(true);
    PersistentData::SpecialOfferEnd().SetValue(PersistentData::TimeText(now + std::chrono::hours(47)));
    PersistentData::GiftCouponEnd().SetValue(etc::Text{""});
    PersistentData::GiftCouponEventEnd().SetValue(etc::Text{""});
}

void ShowSaleShot(const std::string& screen) {
    using KRV::Sale::SaleManager;
    SaleManager* sale = SaleManager::Instance();
    if (!sale) return;
    // Floored to whole seconds so that count() is in seconds: the coupon's window below opened an
    // hour ago (3600) and closes a day from now (86400).
    const auto now = std::chrono::floor<std::chrono::seconds>(etc::DateTimeText::UtcNow()).time_since_epoch();
    RemoteConfigControl::endless_sale = 1;
    RemoteConfigControl::saleCoupon = {10, now.count() - 3600, now.count() + 86400};
    if (auto* data = nGame::nData::UserDataManager::Instance()) {
        // A window around today, whatever the weekday.
        data->Sale().endlessSaleConfig.startDay = 0;
        data->Sale().endlessSaleConfig.endDay = 6;
    }
    // The coupon popup is shown directly and returns here, before the home visit that the other
    // screens need.
    if (screen == "gift_coupon") {
        if (lib::qvm::PanelUI* popup = sale->GetPopup(KRV::Sale::SaleScreen::GiftCoupon)) popup->SShow();
        return;
    }
    // A home visit makes the icons; its queue is not played, so only the chosen screen opens.
    sale->OnPanelHomeOpen({});
    if (nUI::GUIManager* gui = nUI::GUIManager::Instance()) gui->panelsQueue.clear();
    if (screen == "sale_icons") sale->ActiveCoupon();
    if (screen == "piggy_bank") sale->ShowPopupPiggyBank();
    if (screen == "endless_sale") sale->ShowPopupEndlessSale();
    if (screen == "special_offer") sale->ShowPopupSpecialOffer();
    if (screen == "remove_ads") sale->ShowPopupRemoveAds();
}

}  // namespace app
