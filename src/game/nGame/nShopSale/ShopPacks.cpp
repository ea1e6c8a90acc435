/*
 * Fills the shop's product rows from their catalogue entries and turns a tap on a buy button into
 * a PendingPurchase handed to Buy. The coin and large rows keep an entry once LookUp has found it.
 * Refresh, which OnEnable also calls, and the click handlers repeat LookUp instead of relying on
 * Start having run. These two rows read the multiplier when they draw and again at the tap, so the
 * purchase never takes its amount from a label. The remove-ads widget has no Start and does its
 * lookup, wiring and text in Refresh.
 */
#include "game/nGame/nShopSale/ShopPacks.h"

#include "engine/PlayerPrefs.h"
#include "game/etc/Utility.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/SaleScreenParts.h"
#include "game/nLocalization/LocalizationController.h"

namespace KRV::Sale {

using nGame::nShop::IAPController;
using nGame::nShop::PendingPurchase;
using nGame::nShop::StoreConfig;

namespace {

using namespace SaleParts;

// A missing data handler counts as no coupon, so the rows then show their plain amounts.
bool HaveCoupon() {
    SaleDataHandler* s = Data();
    return s && s->IsHaveCoupon();
}

void SetShown(const engine::Ref<engine::Label>& label, bool on) {
    if (engine::Label* l = label.Get()) l->GetGameObject()->SetActive(on);
}
using SaleParts::SetShown;

// The localization key comes from the entry's name, so renaming an entry in the catalogue also
// calls for a matching SALE_ text.
std::string SaleName(const StoreConfig& c) {
    return nLocalization::LocalizationController::GetText("SALE_" + c.name);
}

}  // namespace

// --- coin pack ---------------------------------------------------------------------------------

bool ShopPack_Coin::LookUp() {
    // A failed search is tried again on the next call, a found entry is kept. The count test
    // guards the front() calls in Start and Refresh, which are undefined on an empty vector.
    if (!hasConfig) hasConfig = Find(IDBundle, storeConfig);
    return hasConfig && !storeConfig.count.empty();
}

void ShopPack_Coin::Start() {
    Rewire(btnBuy, this, &ShopPack_Coin::OnClickbtnBuy);
    if (!LookUp()) {
        // A product the catalogue does not sell has no row.
        GetGameObject()->SetActive(false);
        return;
    }
    SetText(coinTxt, std::to_string(storeConfig.count.front()));
    SetText(priceTxt, IAPController::PriceLabel(storeConfig));
    Refresh();
}

void ShopPack_Coin::Refresh() {
    if (!LookUp()) return;
    const int n = storeConfig.count.front();
    const bool c = HaveCoupon();
    SetShown(coinTxt, !c);
    SetShown(coupon, c);
    if (!c) return;
    // With a count of 1000 and a multiplier of 2, the labels read 2000, 1000 and x2.
    const int m = Multiply();
    SetText(txtCoinSale, std::to_string(m * n));
    SetText(txtCoinOld, std::to_string(n));
    SetText(txtMultiply, "x" + std::to_string(m));
}

void ShopPack_Coin::OnClickbtnBuy() {
    if (!LookUp()) return;
    PendingPurchase p;
    p.storeId = storeConfig.store_id;
    p.grant = GRANT_SHOP_COIN;
    p.multiplier = Multiply();
    p.entryId = storeConfig.id;
    // Set for every coin pack, whereas the large bundle lets isCouponEffect decide.
    p.useCoupon = true;
    Buy(std::move(p));
}

// --- large bundle ------------------------------------------------------------------------------

bool ShopPack_Large::LookUp() {
    if (!hasConfig) hasConfig = Find(IDBundle, storeConfig);
    // Having a priceTxtSale label is what makes a row need a second entry. Without it IDBundleSale
    // is ignored; with it, Start hides the row unless both entries are found.
    if (priceTxtSale && !hasConfigSale) hasConfigSale = Find(IDBundleSale, storeConfigSale);
    return hasConfig && (!priceTxtSale || hasConfigSale);
}

void ShopPack_Large::Start() {
    Rewire(btnBuy, this, &ShopPack_Large::OnClickbtnBuy);
    if (!LookUp()) {
        GetGameObject()->SetActive(false);
        return;
    }
    SetText(priceTxt, IAPController::PriceLabel(storeConfig));
    if (priceTxtSale) SetText(priceTxtSale, IAPController::PriceLabel(storeConfigSale));
    Refresh();
}

void ShopPack_Large::Refresh() {
    if (!LookUp()) return;
    SetText(bundleTxt, SaleName(storeConfig));
    const bool c = HaveCoupon() && isCouponEffect;
    const int m = c ? Multiply() : 1;
    // content and count are parallel lists, so the loop stops at the shorter one and a word
    // without an amount is skipped.
    for (size_t i = 0; i < storeConfig.content.size() && i < storeConfig.count.size(); ++i) {
        const std::string& word = storeConfig.content[i];
        const int n = storeConfig.count[i];
        const engine::Ref<engine::Label>*plain = nullptr, *multiplied = nullptr;
        if (word == StoreConfig::DRILL_KEY) plain = &drillTxt, multiplied = &drillTxtX2;
        if (word == StoreConfig::HAMMER_KEY) plain = &hammerTxt, multiplied = &hammerTxtX2;
        if (word == StoreConfig::TOOLBOX_KEY) plain = &toolBoxTxt, multiplied = &toolBoxTxtX2;
        if (word == StoreConfig::MAGNET_KEY) plain = &magnetTxt, multiplied = &magnetTxtX2;
        if (word == StoreConfig::COIN_KEY) plain = &coinTxt, multiplied = &coinTxtX2;
        if (word == StoreConfig::HEART_UNLIMITED_KEY) plain = &heartTxt, multiplied = &heartTxtX2;
        // A content word with no label in this row is passed over.
        if (!plain) continue;
        // The return type is deduced, so all three branches must give the same type. At a
        // multiplier of 2, 3 drills read x3 plain and x6 with the coupon, while 500 coins read 500
        // and 1000.
        auto text = [&](int v) {
            if (word == StoreConfig::HEART_UNLIMITED_KEY) return etc::Utility::ConvertTimeRewardHeart(v);
            if (word == StoreConfig::COIN_KEY) return std::to_string(v);
            return "x" + std::to_string(v);
        };
        SetText(*plain, text(n));
        SetShown(*plain, !c);
        SetText(*multiplied, text(m * n));
        SetShown(*multiplied, c);
    }
    SetShown(coupon, c);
    if (c) SetText(couponTxt, "x" + std::to_string(m));
}

void ShopPack_Large::OnClickbtnBuy() {
    if (!LookUp()) return;
    // The store charges for the sale product when the row has one, while entryId below still names
    // the normal entry.
    const StoreConfig& sold = priceTxtSale ? storeConfigSale : storeConfig;
    PendingPurchase p;
    p.storeId = sold.store_id;
    p.grant = GRANT_SHOP_LARGE;
    // A row the coupon does not touch grants its plain amounts and leaves the coupon running.
    p.useCoupon = isCouponEffect;
    p.multiplier = isCouponEffect ? Multiply() : 1;
    p.entryId = storeConfig.id;  // the sale product grants the normal product's contents
    p.isSpecialOffer = isSpecialOffer;
    Buy(std::move(p));
}

// --- remove ads --------------------------------------------------------------------------------

void ShopPack_RemoveAds::Refresh() {
    // The value 1 is what hides the widget; an unset key reads as 0 and leaves the rows showing.
    if (engine::PlayerPrefs::GetInt("Ads_Enable", 0) == 1) {
        GetGameObject()->SetActive(false);
        return;
    }
    Rewire(btnBuy_1, this, &ShopPack_RemoveAds::OnClickbtnBuy_1);
    // The assignment inside the condition is intended: each Refresh searches anew, and the stored
    // flag later decides whether a tap buys anything.
    if ((hasConfig_1 = Find(IDBundle_1, storeConfig_1))) {
        SetText(bundleTxt_1, SaleName(storeConfig_1));
        SetText(priceTxt_1, IAPController::PriceLabel(storeConfig_1));
    }
    Rewire(btnBuy_2, this, &ShopPack_RemoveAds::OnClickbtnBuy_2);
    if ((hasConfig_2 = Find(IDBundle_2, storeConfig_2))) {
        SetText(bundleTxt_2, SaleName(storeConfig_2));
        SetText(priceTxt_2, IAPController::PriceLabel(storeConfig_2));
        for (size_t i = 0; i < storeConfig_2.content.size() && i < storeConfig_2.count.size(); ++i) {
            const std::string& word = storeConfig_2.content[i];
            // Coins get the x prefix here too, unlike in the large bundle: 500 reads x500.
            const std::string amount = "x" + std::to_string(storeConfig_2.count[i]);
            if (word == StoreConfig::DRILL_KEY) SetText(drillTxt, amount);
            if (word == StoreConfig::HAMMER_KEY) SetText(hammerTxt, amount);
            if (word == StoreConfig::TOOLBOX_KEY) SetText(toolBoxTxt, amount);
            if (word == StoreConfig::MAGNET_KEY) SetText(magnetTxt, amount);
            if (word == StoreConfig::COIN_KEY) SetText(coinTxt, amount);
        }
    }
}

namespace {
// Either remove-ads row sells its own product; neither reads nor spends the coupon.
void BuyRemoveAds(bool known, const StoreConfig& entry, const char* grant) {
    if (!known) return;
    // multiplier and useCoupon keep PendingPurchase's own defaults, so a change to those defaults
    // reaches both remove-ads products.
    PendingPurchase p;
    p.storeId = entry.store_id;
    p.grant = grant;
    p.entryId = entry.id;
    Buy(std::move(p));
}
}  // namespace

void ShopPack_RemoveAds::OnClickbtnBuy_1() {
    BuyRemoveAds(hasConfig_1, storeConfig_1, GRANT_REMOVE_ADS);
}

void ShopPack_RemoveAds::OnClickbtnBuy_2() {
    BuyRemoveAds(hasConfig_2, storeConfig_2, GRANT_REMOVE_ADS_BUNDLE);
}

}  // namespace KRV::Sale
