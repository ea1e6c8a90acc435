/*
 * Presents the coupon and leads to the shop. SShow activates the coupon and stores its multiplier
 * in multiply, which the texts and both tracking events share; claiming opens the shop and hides
 * the popup.
 */
#include "game/nGame/nShopSale/PopupGiftCoupon.h"

#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::Sale {

using namespace SaleParts;

void PopupGiftCoupon::SShow() {
    // Kept off until OnShowDone, so the effect does not appear while the popup is still opening.
    SetShown(appearFx, false);
    PopupUI::SShow();
    if (SaleManager* sale = SaleManager::Instance()) sale->ActiveCoupon();
    // This first read fixes the coupon's multiplier.
    multiply = Multiply();
    SetText(txtDescription, nLocalization::LocalizationController::GetText("COUPON_DES_1", {std::to_string(multiply)}));
    SetText(txtMultiply, "x" + std::to_string(multiply));
    // A second show without a hide between would otherwise leave two countdowns writing to
    // txtTime.
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = StartCoroutine(Countdown());
    Analytics::AppEventTracker::OpenPopupCoupon(multiply);
}

void PopupGiftCoupon::OnShowDone() {
    PopupUI::OnShowDone();
    SetShown(appearFx, true);
}

void PopupGiftCoupon::HHide() {
    PopupUI::HHide();
    if (countdownRoutine) StopCoroutine(countdownRoutine);
    countdownRoutine = {};
}

void PopupGiftCoupon::OnClickClaim() {
    Analytics::AppEventTracker::ClaimCoupon(multiply);
    if (SaleManager* sale = SaleManager::Instance()) sale->ShowPopupShop(SHOP_ORDER);
    HHide();
}

// When the time runs out the handle is cleared and the popup stays open.
engine::Routine PopupGiftCoupon::Countdown() {
    co_await CountDown(txtTime, [](const SaleDataHandler& d) { return d.CouponTimeLeft(); });
    countdownRoutine = {};
}

}  // namespace KRV::Sale
