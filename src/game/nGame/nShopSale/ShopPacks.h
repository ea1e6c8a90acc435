#pragma once
// The shop's product rows. Each looks its products up in the catalogue on its
// first frame, shows their amounts (multiplied while a gift coupon runs) and
// price, and sells through IAPController.BuyProductID with its own grant kind.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShop/StoreConfig.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale {

// The grant kinds of the rows, registered by RegisterShopGrants.
inline constexpr const char* GRANT_SHOP_COIN = "shop_coin";
inline constexpr const char* GRANT_SHOP_LARGE = "shop_large";
inline constexpr const char* GRANT_REMOVE_ADS = "remove_ads";
inline constexpr const char* GRANT_REMOVE_ADS_BUNDLE = "remove_ads_bundle";
// The paged shop's items: the product's own rewards, and the one-time bundles.
inline constexpr const char* GRANT_SHOP_ITEM = "shop_item";
inline constexpr const char* GRANT_SHOP_ITEM_ONCE = "shop_item_once";
// The saved list of the one-time bundles' delivered store ids.
inline constexpr const char* DELIVERED_ONCE_KEY = "ShopDeliveredOnce";

// The one-time product was delivered before, under any of its store ids.
bool IsDeliveredOnce(const nGame::nShop::StoreConfig& entry);

// Registers the rows' grants with IAPController (idempotent).
void RegisterShopGrants();

// What a purchase grants: the contents of the entry its record names (a sale
// product grants its normal product's), times the record's multiplier.
std::vector<nGame::nConfig::RewardDefinition> PurchaseRewards(const nGame::nShop::PendingPurchase& p,
                                                              const nGame::nShop::StoreConfig& sold);
// Ads were removed: the banner goes and the remove-ads rows of the live shops refresh.
void ShowAdsRemoved();

class ShopPack_Coin : public engine::Component {
public:
    int IDBundle = 0;
    engine::Ref<lib::qvm::UIButton> btnBuy;
    engine::Ref<engine::Label> priceTxt, coinTxt;
    engine::Ref<engine::GameObject> coupon;
    engine::Ref<engine::Label> txtCoinSale, txtCoinOld, txtMultiply;
    nGame::nShop::StoreConfig storeConfig;
    bool hasConfig = false;

    void OnClickbtnBuy();
    // The coupon display, from the entry (looked up when missing).
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override { Refresh(); }

private:
    bool LookUp();
};

class ShopPack_Large : public engine::Component {
public:
    bool isSpecialOffer = false;
    int IDBundle = 0, IDBundleSale = 0;
    engine::Ref<lib::qvm::UIButton> btnBuy;
    engine::Ref<engine::Label> bundleTxt, priceTxt, priceTxtSale;
    bool isCouponEffect = true;
    engine::Ref<engine::Label> drillTxt, hammerTxt, toolBoxTxt, magnetTxt, coinTxt, heartTxt;
    engine::Ref<engine::Label> drillTxtX2, hammerTxtX2, toolBoxTxtX2, magnetTxtX2, coinTxtX2, heartTxtX2;
    engine::Ref<engine::GameObject> coupon;
    engine::Ref<engine::Label> couponTxt;
    nGame::nShop::StoreConfig storeConfig, storeConfigSale;
    bool hasConfig = false, hasConfigSale = false;

    void OnClickbtnBuy();
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override { Refresh(); }

private:
    bool LookUp();
};

class ShopPack_RemoveAds : public engine::Component {
public:
    int IDBundle_1 = 0;
    engine::Ref<lib::qvm::UIButton> btnBuy_1;
    engine::Ref<engine::Label> bundleTxt_1, priceTxt_1;
    nGame::nShop::StoreConfig storeConfig_1;
    int IDBundle_2 = 0;
    engine::Ref<lib::qvm::UIButton> btnBuy_2;
    engine::Ref<engine::Label> bundleTxt_2, priceTxt_2;
    engine::Ref<engine::Label> drillTxt, hammerTxt, toolBoxTxt, magnetTxt, coinTxt;
    nGame::nShop::StoreConfig storeConfig_2;
    bool hasConfig_1 = false, hasConfig_2 = false;

    void OnClickbtnBuy_1();
    void OnClickbtnBuy_2();
    // Hides the widget once ads are removed; else both rows from the catalogue.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace KRV::Sale
