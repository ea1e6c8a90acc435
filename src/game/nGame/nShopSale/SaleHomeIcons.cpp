/*
 * Keeps each sale's home icon in step with saved state. An icon's CheckIcon leads to a method that
 * rereads the sale's data, then updates, hides or destroys the icon's own game object. Icons with
 * a countdown give the base class their TimeLeft, and two of them also an OnTimeEnd callback that
 * may run after the icon is gone. Taps go through SaleManager, which owns the popups and makes a
 * missing icon again when it is next needed.
 */
#include "game/nGame/nShopSale/SaleHomeIcons.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/Ads/AdsManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nShopSale/PopupPiggyBank.h"
#include "game/nGame/nShopSale/SaleManager.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;
using namespace SaleParts;

namespace {
// Runs `action` on the live icon when it is still there (a countdown's end may outlive it).
template <typename Icon>
std::function<void()> OnLive(const Icon* icon, void (Icon::*action)()) {
    // The callback holds a Ref, not a raw pointer, so a late call on a destroyed icon does
    // nothing. The const_cast is needed because OnTimeEnd is const while the action changes the
    // icon.
    engine::Ref<Icon> self(const_cast<Icon*>(icon));
    return [self, action] {
        if (Icon* i = self.Get()) (i->*action)();
    };
}
}  // namespace

// --- piggy bank --------------------------------------------------------------------------------

void PiggyBankHomeIcon::SetPiggyBankProgress() {
    // An inactive bank removes the whole icon, and nothing below may touch it after that.
    if (!PersistentData::IsPiggyBankActive()) {
        engine::Destroy(GetGameObject());
        return;
    }
    const int coins = PersistentData::CurrentPiggyCoin().Value();
    // The cast comes before the division; in integers every count below MAX_COIN would give 0.
    const float fill = static_cast<float>(coins) / PopupPiggyBank::MAX_COIN;
    if (engine::Image* image = fillPiggyBank.Get()) image->SetFillAmount(fill);
    SetLabel(coins);
    engine::Animation* anim = animPiggyBank.Get();
    if (!anim) return;
    // A full bank plays one clip, half full up to just under full plays the other, and below half
    // nothing moves. The same icon is refreshed repeatedly, so each branch sets the enabled state
    // itself.
    if (fill >= 1) {
        anim->SetEnabled(true);
        anim->Play(CLIP_FULL);
    } else if (fill >= 0.5f) {
        anim->SetEnabled(true);
        anim->Play(CLIP_IDLE);
    } else {
        anim->Stop();
        anim->SetEnabled(false);
    }
}

void PiggyBankHomeIcon::SetLabel(int coins) {
    if (coins >= PopupPiggyBank::MAX_COIN)
        SetText(txtFillPiggyBank, nLocalization::LocalizationController::GetText("FULL"));
    else
        SetText(txtFillPiggyBank, std::to_string(coins) + "/" + std::to_string(PopupPiggyBank::MAX_COIN));
}

// The full label is translated text, so it is built again from the saved count.
void PiggyBankHomeIcon::OnChangeLanguage() {
    SetLabel(PersistentData::CurrentPiggyCoin().Value());
}

void PiggyBankHomeIcon::OnClickPiggyBank() {
    if (SaleManager* sale = SaleManager::Instance()) sale->ShowPopupPiggyBank();
}

// --- endless sale ------------------------------------------------------------------------------

float EndlessSaleHomeIcon::TimeLeft() const {
    SaleDataHandler* data = Data();
    return data ? static_cast<float>(data->TimeLeftEndlessSale()) : 0;
}

// Hides the icon instead of destroying it, so the same object can return when the sale is on
// again. OnEnable also leads here, so this must tolerate repeated calls.
void EndlessSaleHomeIcon::CheckVisible() {
    SaleDataHandler* data = Data();
    const bool on = data && data->IsUnlock();
    GetGameObject()->SetActive(on);
    if (on) StartTime();
}

void EndlessSaleHomeIcon::OnClick() {
    if (SaleManager* sale = SaleManager::Instance()) sale->ShowPopupEndlessSale();
}

// --- special offer -----------------------------------------------------------------------------

float SpecialOfferHomeIcon::TimeLeft() const {
    SaleDataHandler* data = Data();
    return data ? static_cast<float>(data->TimeLeftSpecialOffer()) : 0;
}

std::function<void()> SpecialOfferHomeIcon::OnTimeEnd() const {
    // The end of the countdown triggers a fresh check, and the icon is destroyed only if the offer
    // is really no longer running.
    return OnLive(this, &SpecialOfferHomeIcon::CheckSpecialOffer);
}

void SpecialOfferHomeIcon::CheckSpecialOffer() {
    if (!SaleDataHandler::CheckSpecialOfferRunning()) {
        engine::Destroy(GetGameObject());
        return;
    }
    GetGameObject()->SetActive(true);
    StartTime();
}

void SpecialOfferHomeIcon::OnClickSpecialOffer() {
    if (SaleManager* sale = SaleManager::Instance()) sale->ShowPopupSpecialOffer();
}

// --- remove ads --------------------------------------------------------------------------------

void RemoveAdsHomeIcon::CheckVisible() {
    // A missing key reads as 0, meaning ads are still on, and the icon stays.
    if (engine::PlayerPrefs::GetInt(Ads::AdsManager::ADS_ENABLE_KEY, 0) != 0) engine::Destroy(GetGameObject());
}

void RemoveAdsHomeIcon::OnClickRemoveAds() {
    if (SaleManager* sale = SaleManager::Instance()) sale->ShowPopupRemoveAds();
}

// --- gift coupon -------------------------------------------------------------------------------

float CouponHomeIcon::TimeLeft() const {
    SaleDataHandler* data = Data();
    return data ? static_cast<float>(data->CouponTimeLeft()) : 0;
}

// Destroys the icon directly, because CheckVisible has no branch that removes it. A coupon spent
// early is handled by SaleManager::DropIcon instead.
std::function<void()> CouponHomeIcon::OnTimeEnd() const {
    // An expired coupon takes its icon with it.
    engine::Ref<CouponHomeIcon> self(const_cast<CouponHomeIcon*>(this));
    return [self] {
        if (CouponHomeIcon* icon = self.Get()) engine::Destroy(icon->GetGameObject());
    };
}

void CouponHomeIcon::CheckVisible() {
    SetText(txtMultiply, "x" + std::to_string(Multiply()));
    StartTime();
}

void CouponHomeIcon::OnClick() {
    // Logged before the manager is looked up, so the tap counts even if no shop opens.
    Analytics::AppEventTracker::ClickCouponIcon(Multiply());
    if (SaleManager* sale = SaleManager::Instance()) sale->ShowPopupShop(SHOP_ORDER);
}

}  // namespace KRV::Sale
