#include "game/nGame/nShopSale/SaleManager.h"

#include "engine/GameObject.h"
#include "game/Tracker/AppEventTracker.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nGameEvent/EventDispatcher.h"
#include "game/nGame/nShopSale/PopupShopOld.h"
#include "game/nGame/nShopSale/ShopPacks.h"
#include "game/nUI/PanelHome.h"
#include "game/nUI/nIngame/IngameHooks.h"
#include "game/nUI/nPopup/LevelEndHooks.h"

namespace KRV::Sale {

using nGame::nData::PersistentData;
namespace ev = nGame::nGameEvent;

namespace {
constexpr int SHOP_ORDER_HOME = 5;
constexpr int SHOP_ORDER_ELSEWHERE = 17;

void Open(int order) {
    if (SaleManager* sale = SaleManager::Instance()) sale->ShowPopupShop(order);
}
}  // namespace

SaleManager* SaleManager::Create(engine::GameObject* root) {
    if (SaleManager* live = Instance()) return live;
    return root->AddComponent<SaleManager>();
}

void SaleManager::Awake() {
    if (Instance()) {
        engine::Destroy(this);
        return;
    }
    instance = this;
    RegisterShopGrants();
    ev::EventDispatcher::AddListener(this, &SaleManager::OnIAPComplete);
    ev::EventDispatcher::AddListener(this, &SaleManager::OnGetHeartUnlimited);
    // The shop's callers: the home tab, and the in-level and level-end buttons.
    nUI::PanelHome::openShop = [] { Open(SHOP_ORDER_HOME); };
    nUI::PanelHome::hideShop = [] {
        // The shop's own hide comes back here through the home panel, by then hidden.
        if (SaleManager* sale = Instance(); sale && sale->IsShowPopupShop()) sale->HideShop();
    };
    nUI::nIngame::IngameHooks::showPopupShop = [](int order) { Open(order); };
    nUI::nPopup::LevelEndHooks::showPopupShop = [](int) { Open(SHOP_ORDER_ELSEWHERE); };
}

void SaleManager::OnDestroy() {
    if (instance.Get() != this) return;
    instance.Reset();
    ev::EventDispatcher::RemoveListener(this, &SaleManager::OnIAPComplete);
    ev::EventDispatcher::RemoveListener(this, &SaleManager::OnGetHeartUnlimited);
    nUI::PanelHome::openShop = {};
    nUI::PanelHome::hideShop = {};
    nUI::nIngame::IngameHooks::showPopupShop = {};
    nUI::nPopup::LevelEndHooks::showPopupShop = {};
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
    Analytics::AppEventTracker::IAPWithCoupon(data->Sale().GetSaleMultiply(), productID);
    PersistentData::GiftCouponEnd().SetValue(
        PersistentData::TimeText(etc::DateTimeText::UtcNow() - std::chrono::seconds(10)));
}

void SaleManager::OnIAPComplete(const ev::EventIAPComplete&) {
    if (PopupShopOld* shop = PopupShopOld::gInstance()) shop->OnBuyComplete();
}

void SaleManager::OnGetHeartUnlimited(const ev::EventGetHeartUnlimited&) {
    isHeartUnlimitedPurchase = true;
}

}  // namespace KRV::Sale
