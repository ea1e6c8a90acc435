#include "game/nGame/nShopSale/PopupGiftCoupon.h"

#include <cmath>

#include "game/Tracker/AppEventTracker.h"
#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::Sale {

using namespace SaleParts;

void PopupGiftCoupon::SShow() {
    SetShown(appearFx, false);
    PopupUI::SShow();
    if (SaleManager* sale = SaleManager::Instance()) sale->ActiveCoupon();
    // This first read fixes the coupon's multiplier.
    multiply = Multiply();
    SetText(txtDescription, nLocalization::LocalizationController::GetText("COUPON_DES_1", {std::to_string(multiply)}));
    SetText(txtMultiply, "x" + std::to_string(multiply));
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

engine::Routine PopupGiftCoupon::Countdown() {
    SaleDataHandler* data = Data();
    float t = data ? static_cast<float>(data->CouponTimeLeft()) : 0;
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    while (t > 0) {
        SetText(txtTime, etc::Utility::ConvertTime(static_cast<int>(std::nearbyint(t))));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, t);
        data = Data();
        t = data ? static_cast<float>(data->CouponTimeLeft()) : 0;
    }
    countdownRoutine = {};
}

}  // namespace KRV::Sale
