/*
 * Coordinates the sales from one long-lived component. Awake registers the grants and templates,
 * subscribes to game events and fills the static hooks through which other screens open the shop;
 * OnDestroy undoes the subscriptions and hooks. A home visit rechecks the sales, refreshing or
 * dropping icons and queueing popups by priority. Wins and purchases reach it as events, and the
 * two flags for due popups carry a decision from one event to a later home visit. Popups and icons
 * are cached in Refs and made on demand by GetPopup and GetIcon, while the Find methods only look.
 */
#include "game/nGame/nShopSale/SaleManager.h"

#include <chrono>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/Ads/AdsManager.h"
#include "game/GameManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/etc/EventReport.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nGame/nShopSale/PopupPiggyBank.h"
#include "game/nGame/nShopSale/PopupShopOld.h"
#include "game/nGame/nShopSale/PopupSpecialOffer.h"
#include "game/nGame/nShopSale/SaleDataHandler.h"
#include "game/nGame/nShopSale/SaleGrants.h"
#include "game/nGame/nShopSale/SaleHomeIcon.h"
#include "game/nGame/nShopSale/SaleTemplates.h"
#include "game/nGame/nShopSale/ShopPacks.h"
#include "game/nUI/GUIManager.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nButtonCoin/CoinController.h"
#include "game/nUI/nIngame/IngameHooks.h"
#include "game/nUI/nPopup/LevelEndHooks.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;
using nGame::nRemoteConfig::RemoteConfigControl;
namespace ev = nGame::nGameEvent;

namespace {
// Sorting orders for the shop popup. CouponHomeIcon::SHOP_ORDER repeats the 17.
constexpr int SHOP_ORDER_HOME = 5;
constexpr int SHOP_ORDER_ELSEWHERE = 17;
constexpr int REMOVE_ADS_EVERY = 10;
constexpr int BLENDED_START_LEVEL = 21;
constexpr const char* REPORT_NAME = "sale";

// The enum value indexes popups, icons and both NAMES tables, so a new screen needs an entry at
// the same position in each table and a higher SALE_SCREEN_COUNT.
size_t Index(SaleScreen s) {
    return static_cast<size_t>(s);
}

// Looks the manager up at call time, so the hooks hold no pointer to it.
void Open(int order) {
    if (SaleManager* sale = SaleManager::Instance()) sale->ShowPopupShop(order);
}
}  // namespace

SaleManager* SaleManager::Create(engine::GameObject* root) {
    // A repeated call returns the live manager and ignores root.
    if (SaleManager* live = Instance()) return live;
    return root->AddComponent<SaleManager>();
}

void SaleManager::Awake() {
    // A second manager removes itself before registering anything. Its OnDestroy then stops at the
    // instance check and leaves the first one's listeners and hooks alone.
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    RegisterShopGrants();
    RegisterSaleGrants();
    RegisterSaleTemplates();
    // Each listener added here needs its matching RemoveListener in OnDestroy.
    ev::EventDispatcher::AddListener(this, &SaleManager::OnIAPComplete);
    ev::EventDispatcher::AddListener(this, &SaleManager::OnGetHeartUnlimited);
    ev::EventDispatcher::AddListener(this, &SaleManager::OnPanelHomeOpen);
    ev::EventDispatcher::AddListener(this, &SaleManager::OnPanelHide);
    ev::EventDispatcher::AddListener(this, &SaleManager::OnWinGame);
    // The shop's callers: the home tab, and the in-level and level-end buttons.
    nUI::PanelHome::openShop = [] { Open(SHOP_ORDER_HOME); };
    nUI::PanelHome::hideShop = [] {
        // The shop's own hide comes back here through the home panel, by then hidden.
        if (SaleManager* sale = Instance(); sale && sale->IsShowPopupShop()) sale->HideShop();
    };
    nUI::nIngame::IngameHooks::showPopupShop = [](int order) { Open(order); };
    // The level end's argument is ignored and the shop opens at 17, while the in-level hook above
    // passes its own order on.
    nUI::nPopup::LevelEndHooks::showPopupShop = [](int) { Open(SHOP_ORDER_ELSEWHERE); };
    etc::EventReport::Set(REPORT_NAME, [] { return StatusLine(); });
}

void SaleManager::OnDestroy() {
    // Only the registered manager may clean up, since the hooks and report below are shared by the
    // whole program.
    if (instance.Get() != this) return;
    instance.Reset();
    ev::EventDispatcher::RemoveListener(this, &SaleManager::OnIAPComplete);
    ev::EventDispatcher::RemoveListener(this, &SaleManager::OnGetHeartUnlimited);
    ev::EventDispatcher::RemoveListener(this, &SaleManager::OnPanelHomeOpen);
    ev::EventDispatcher::RemoveListener(this, &SaleManager::OnPanelHide);
    ev::EventDispatcher::RemoveListener(this, &SaleManager::OnWinGame);
    nUI::PanelHome::openShop = {};
    nUI::PanelHome::hideShop = {};
    nUI::nIngame::IngameHooks::showPopupShop = {};
    nUI::nPopup::LevelEndHooks::showPopupShop = {};
    etc::EventReport::Clear(REPORT_NAME);
}

std::string SaleManager::StatusLine() {
    // The saved values below are read only once PersistentData is ready; until then the line is
    // empty.
    if (!PersistentData::IsInitialized()) return "";
    SaleDataHandler* data = Data();
    // Without a running coupon the multiplier is reported as 1, whatever value is still saved.
    const bool couponOn = data && data->IsHaveCoupon();
    return "piggy=" + std::string(PersistentData::IsPiggyBankActive() ? "1" : "0") +
           " piggy_coins=" + std::to_string(PersistentData::CurrentPiggyCoin().Value()) +
           " ads_removed=" + (IsAdsRemoved() ? "1" : "0") + " offer=" +
           (PersistentData::IsSpecialOfferActive().Value() && PersistentData::IsSpecialOfferInProgress() ? "1" : "0") +
           " endless=" + (data && data->IsUnlock() ? "1" : "0") +
           " endless_progress=" + std::to_string(PersistentData::EndlessSaleProgress().Value()) +
           " coupon=" + (couponOn ? "1" : "0") +
           " multiply=" + std::to_string(couponOn ? PersistentData::GiftCouponMultiply().Value() : 1);
}

void SaleManager::ShowPopupShop(int sortingOrder) {
    if (nUI::PanelHome* home = nUI::PanelHome::gInstance(); home && home->IsShow()) home->PlayAnimHide();
    // A flag left from an earlier shop must not reload the scene when this one closes.
    isHeartUnlimitedPurchase = false;
    if (PopupShopOld* shop = PopupShopOld::Obtain()) shop->Show(sortingOrder);
}

bool SaleManager::IsShowPopupShop() const {
    PopupShopOld* shop = PopupShopOld::gInstance();
    return shop && shop->IsShow();
}

void SaleManager::HideShop() {
    if (PopupShopOld* shop = PopupShopOld::gInstance()) shop->HHide();
}

void SaleManager::UseCoupon(const std::string& productID) {
    auto* data = nGame::nData::UserDataManager::Instance();
    if (!data || !data->Sale().IsHaveCoupon()) return;
    // Reported while the coupon still runs, before the write below ends it.
    Analytics::AppEventTracker::IAPWithCoupon(data->Sale().GetSaleMultiply(), productID);
    // An end 10 seconds ago already counts as past in CheckGiftCoupon, which then drops the icon.
    PersistentData::GiftCouponEnd().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() - std::chrono::seconds(10)));
    CheckGiftCoupon();
}

// --- screens --------------------------------------------------------------------------------

const char* SaleManager::PopupTemplate(SaleScreen s) {
    // Entries follow the order of SaleScreen, as in IconTemplate.
    static constexpr const char* NAMES[] = {"Popups/PopupPiggyBank", "Popups/PopupEndlessSale", "Popups/PopupRemoveAds",
                                            "Popups/PopupSpecialOffer", "Popups/PopupGiftCoupon"};
    return NAMES[Index(s)];
}

const char* SaleManager::IconTemplate(SaleScreen s) {
    static constexpr const char* NAMES[] = {"HomeIcons/PiggyBankHomeIcon", "HomeIcons/EndlessSaleHomeIcon",
                                            "HomeIcons/RemoveAdsHomeIcon", "HomeIcons/SpecialOfferHomeIcon",
                                            "HomeIcons/CouponHomeIcon"};
    return NAMES[Index(s)];
}

lib::qvm::PanelUI* SaleManager::FindPopup(SaleScreen s) const {
    return popups[Index(s)].Get();
}

SaleHomeIcon* SaleManager::FindIcon(SaleScreen s) const {
    return icons[Index(s)].Get();
}

lib::qvm::PanelUI* SaleManager::GetPopup(SaleScreen s) {
    lib::qvm::PanelUI* popup = FindPopup(s);
    if (!popup) {
        nUI::GUIManager* gui = nUI::GUIManager::Instance();
        // Without a GUI manager or a template there is no popup, so every caller has to handle
        // nullptr.
        if (!gui || !engine::Templates::Has(PopupTemplate(s))) return nullptr;
        popup = gui->Create(PopupTemplate(s), true);
        if (!popup) return nullptr;
        popups[Index(s)] = popup;
        // Done only on creation, so fetching a live popup again does not register it twice.
        if (auto* coins = nUI::nButtonCoin::CoinController::gInstance()) coins->AddHidePanel(popup);
    }
    // The products the manager sells through them, given at every fetch.
    if (auto* piggy = dynamic_cast<PopupPiggyBank*>(popup)) piggy->IDBundle = piggyBankId;
    if (auto* offer = dynamic_cast<PopupSpecialOffer*>(popup)) {
        offer->IDBundle = IDBundleSpecialOffer;
        offer->IDBundleSale = IDBundleSpecialOfferSale;
    }
    return popup;
}

SaleHomeIcon* SaleManager::GetIcon(SaleScreen s) {
    if (SaleHomeIcon* live = FindIcon(s)) return live;
    nUI::PanelHome* home = nUI::PanelHome::gInstance();
    if (!home || !engine::Templates::Has(IconTemplate(s))) return nullptr;
    engine::GameObject* go = home->CreateHomeIcon(IconTemplate(s), false, -1);
    SaleHomeIcon* icon = go ? go->GetComponent<SaleHomeIcon>() : nullptr;
    // A failed creation stores an empty Ref, and the next call simply tries again.
    icons[Index(s)] = icon;
    return icon;
}

void SaleManager::ShowPopup(SaleScreen s) {
    if (lib::qvm::PanelUI* popup = GetPopup(s)) popup->SShow();
}

// Makes the icon if it is missing, so call it only for a sale that should have one. To update an
// icon only if it exists, use FindIcon.
void SaleManager::CheckIcon(SaleScreen s) {
    if (SaleHomeIcon* icon = GetIcon(s)) icon->CheckIcon();
}

void SaleManager::DropIcon(SaleScreen s) {
    if (SaleHomeIcon* icon = FindIcon(s)) engine::Destroy(icon->GetGameObject());
    // The Ref is emptied straight away, so FindIcon cannot return the icon just given to Destroy.
    icons[Index(s)].Reset();
}

// Points into UserDataManager, which keeps ownership; nullptr while that manager does not exist.
SaleDataHandler* SaleManager::Data() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data ? &data->Sale() : nullptr;
}

// Non-zero means removed, despite the key's name; a missing key reads as 0, so ads are on.
bool SaleManager::IsAdsRemoved() {
    return engine::PlayerPrefs::GetInt(Ads::AdsManager::ADS_ENABLE_KEY, 0) != 0;
}

// --- home visit -----------------------------------------------------------------------------

void SaleManager::OnPanelHomeOpen(const ev::EventHomeOpen&) {
    SaleDataHandler* data = Data();
    // Asked only for an active bank; otherwise a missing icon would be made just to destroy
    // itself.
    if (PersistentData::IsPiggyBankActive()) CheckIcon(SaleScreen::PiggyBank);

    // The due flag is not used up here. It stays set over further visits until the popup is hidden
    // or ads are removed.
    AddRemoveAdsToQueue(isShowRemoveAdsInNextHome && !IsAdsRemoved());
    if (!IsAdsRemoved()) CheckIcon(SaleScreen::RemoveAds);

    if (data) {
        data->CheckEndlessSale();
        if (data->IsUnlock()) CheckIcon(SaleScreen::EndlessSale);
    }

    // An offer past its end is cleared here, so it drops out of the queue and its icon goes.
    const bool offer = SaleDataHandler::CheckSpecialOfferRunning();
    // The game manager's flag is a one-time request: it is turned into the manager's own flag and
    // cleared. That flag then lasts until the popup is hidden or the offer ends. With no offer
    // running, the request is left untouched.
    if (offer && ::GameManager::isBackShowSpecialOffer) {
        isShowSpecialOfferInNextHome = true;
        ::GameManager::isBackShowSpecialOffer = false;
    } else if (!offer) {
        isShowSpecialOfferInNextHome = false;
    }
    AddSpecialOfferToQueue(isShowSpecialOfferInNextHome);
    if (offer)
        CheckIcon(SaleScreen::SpecialOffer);
    else
        DropIcon(SaleScreen::SpecialOffer);

    CheckGiftCoupon();
}

void SaleManager::AddRemoveAdsToQueue(bool isAdd) {
    // Saved before the GUI check, so a due popup is not forgotten when there is no queue yet; the
    // next home visit tries again.
    isShowRemoveAdsInNextHome = isAdd && !IsAdsRemoved();
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (isShowRemoveAdsInNextHome) {
        if (lib::qvm::PanelUI* popup = GetPopup(SaleScreen::RemoveAds))
            gui->PushPanelToQueue(popup, PRIORITY_REMOVE_ADS);
    } else if (lib::qvm::PanelUI* popup = FindPopup(SaleScreen::RemoveAds)) {
        // Uses the popup found by FindPopup, so none is made merely to be taken out of the queue.
        gui->RemoveFromQueue(popup);
    }
}

void SaleManager::AddSpecialOfferToQueue(bool isAdd) {
    // Unlike the remove-ads version, this does not check the offer itself; the home visit passes
    // true only while the offer runs.
    isShowSpecialOfferInNextHome = isAdd;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (!gui) return;
    if (isAdd) {
        if (lib::qvm::PanelUI* popup = GetPopup(SaleScreen::SpecialOffer))
            gui->PushPanelToQueue(popup, PRIORITY_SPECIAL_OFFER);
    } else if (lib::qvm::PanelUI* popup = FindPopup(SaleScreen::SpecialOffer)) {
        gui->RemoveFromQueue(popup);
    }
}

void SaleManager::CheckGiftCoupon() {
    SaleDataHandler* data = Data();
    // Below the unlock level nothing happens at all, neither to the icon nor to the queue.
    if (!data || PersistentData::PlayingLevel().Value() < RemoteConfigControl::saleCoupon.levelUnlock) return;
    // A spent or expired coupon takes its icon with it.
    if (data->IsHaveCoupon())
        CheckIcon(SaleScreen::GiftCoupon);
    else
        DropIcon(SaleScreen::GiftCoupon);
    // The popup is offered only during the event and only until the player has answered it.
    if (!SaleDataHandler::IsInCouponEvent() || SaleDataHandler::IsCouponEventAnswered()) return;
    // A coupon that has not ended yet needs no new offer. After UseCoupon the end is in the past,
    // so this check passes and the answered check above decides.
    if (PersistentData::ToDateTime(PersistentData::GiftCouponEnd()) >= etc::DateTimeText::UtcNow()) return;
    nUI::GUIManager* gui = nUI::GUIManager::Instance();
    if (lib::qvm::PanelUI* popup = gui ? GetPopup(SaleScreen::GiftCoupon) : nullptr)
        gui->PushPanelToQueue(popup, PRIORITY_GIFT_COUPON);
}

void SaleManager::ActiveCoupon() {
    SaleDataHandler* data = Data();
    // A running coupon is left as it is, so a repeated call cannot extend it.
    if (!data || data->IsHaveCoupon()) return;
    {
        // The three values belong together and are committed as one batch. The block closes before
        // CheckIcon, which reads them back for the icon.
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::GiftCouponEnd().SetValue(
            PersistentData::TimeText(etc::DateTimeText::UtcNow() + std::chrono::days(COUPON_DAYS)));
        PersistentData::GiftCouponEventEnd().SetValue(PersistentData::TimeText(SaleDataHandler::CouponEventEnd()));
        PersistentData::GiftCouponMultiply().SetValue(1);
        batch.Commit();
    }
    CheckIcon(SaleScreen::GiftCoupon);
}

void SaleManager::CheatCoupon() {
    // Cut to whole seconds because the config holds second counts. Adding 3 days adds 259200, so a
    // start of 1000 would give an end of 260200.
    const auto now = std::chrono::floor<std::chrono::seconds>(etc::DateTimeText::UtcNow()).time_since_epoch();
    RemoteConfigControl::saleCoupon.levelUnlock = 10;
    RemoteConfigControl::saleCoupon.startTimestamp = now.count();
    RemoteConfigControl::saleCoupon.endTimestamp = (now + std::chrono::days(COUPON_DAYS)).count();
    {
        // Clears the earlier coupon and its event answer, so that CheckGiftCoupon below can treat
        // the event as new.
        engine::PlayerPrefs::WriteBatch batch;
        PersistentData::GiftCouponEnd().SetValue(etc::Text{""});
        PersistentData::GiftCouponEventEnd().SetValue(etc::Text{""});
        PersistentData::GiftCouponMultiply().SetValue(1);
        batch.Commit();
    }
    CheckGiftCoupon();
}

// --- events ---------------------------------------------------------------------------------

void SaleManager::OnHideEndlessSale() {
    SaleDataHandler* data = Data();
    if (data && data->IsUnlock()) CheckIcon(SaleScreen::EndlessSale);
}

void SaleManager::OnPanelHide(const ev::EventHidePanel& e) {
    // FindPopup returns nullptr for a popup that was not made, and a null lastPanel would match it
    // and run the wrong handlers.
    if (!e.lastPanel) return;
    if (e.lastPanel == FindPopup(SaleScreen::EndlessSale)) OnHideEndlessSale();
    if (e.lastPanel == FindPopup(SaleScreen::RemoveAds)) OnHideRemoveAds();
    if (e.lastPanel == FindPopup(SaleScreen::SpecialOffer)) OnHideSpecialOffer();
}

void SaleManager::OnWinGame(const ev::EventWinGame& e) {
    const bool blended = PersistentData::UserType().Value() == 1 || RemoteConfigControl::monetData.id == 3;
    // For other players the start follows the config: an inter_lv of 5 gives 7, so the popup falls
    // due after winning levels 7, 17, 27 and so on. Blended players start at 21, then 31.
    const int start = blended ? BLENDED_START_LEVEL : RemoteConfigControl::monetData.inter_lv + 2;
    const int d = e.levelId - start;
    // The d >= 0 test is needed because the remainder of a negative multiple is also 0: level 11
    // with start 21 gives -10, and -10 % 10 is 0. A win that does not match leaves an earlier due
    // flag set.
    if (!IsAdsRemoved() && d >= 0 && d % REMOVE_ADS_EVERY == 0) isShowRemoveAdsInNextHome = true;
}

void SaleManager::OnIAPComplete(const ev::EventIAPComplete& e) {
    if (PopupShopOld* shop = PopupShopOld::gInstance()) shop->OnBuyComplete();
    const int id = e.storeConfig.id;
    if (id == piggyBankId) CheckIcon(SaleScreen::PiggyBank);
    // Checked for every product, not by id, since ads may be removed by more than one kind of
    // purchase. FindIcon avoids making an icon only to destroy it.
    if (IsAdsRemoved())
        if (SaleHomeIcon* icon = FindIcon(SaleScreen::RemoveAds)) icon->CheckIcon();
    // The offer can be delivered under its normal or its sale product, so both ids count.
    if (id == IDBundleSpecialOffer || id == IDBundleSpecialOfferSale)
        if (SaleHomeIcon* icon = FindIcon(SaleScreen::SpecialOffer)) icon->CheckIcon();
}

void SaleManager::OnGetHeartUnlimited(const ev::EventGetHeartUnlimited&) {
    // ShowPopupShop clears this on opening, so at closing it tells of lives granted since then.
    isHeartUnlimitedPurchase = true;
}

}  // namespace KRV::Sale
