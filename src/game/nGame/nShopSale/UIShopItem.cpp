/*
 * Binds a shop item on screen to a store product and turns its rewards into widgets. Start copies
 * the catalogue entry into storeConfig, which Validate, Init, Display and Sell then work from, so
 * nothing may use it before hasConfig is true. The kinds differ in when they are valid, which
 * widgets they fill and which grant they pass to Sell. The coupon and its multiplier are not
 * stored in the item: they are read afresh at each display that uses them and again when a coupon
 * sale is made.
 */
#include "game/nGame/nShopSale/UIShopItem.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "game/nGame/nConfig/RewardDefinitionExtension.h"
#include "game/nGame/nData/UserDataManager.h"
#include "game/nGame/nShop/IAPController.h"
#include "game/nGame/nShopSale/ShopPacks.h"

namespace KRV::Sale {

using nGame::nConfig::RewardDefinition;
using nGame::nConfig::RewardDefinitionExtension;
using nGame::nConfig::TypeReward;
using nGame::nShop::IAPController;

namespace {

// Decides which rewards go to a BoosterPool. Coins and unlimited hearts are left out because they
// have widgets of their own, and a new booster type must be added here before a pool will show it.
bool IsBooster(TypeReward t) {
    return t == TypeReward::drill || t == TypeReward::hammer || t == TypeReward::toolbox || t == TypeReward::magnet ||
           t == TypeReward::pre_magnet || t == TypeReward::pre_lightning;
}

std::vector<RewardDefinition> Boosters(const std::vector<RewardDefinition>& rewards) {
    std::vector<RewardDefinition> out;
    std::copy_if(rewards.begin(), rewards.end(), std::back_inserter(out),
                 [](const RewardDefinition& r) { return IsBooster(r.type); });
    return out;
}

// The result points into `rewards`, so it is good only while that vector lives and is unchanged.
// Null means the product has no such reward, which ShowOn turns into a hidden widget.
const RewardDefinition* First(const std::vector<RewardDefinition>& rewards, TypeReward type) {
    auto it =
        std::find_if(rewards.begin(), rewards.end(), [type](const RewardDefinition& r) { return r.type == type; });
    return it == rewards.end() ? nullptr : &*it;
}

// Shows `reward` on `widget`, or hides the widget when the product has none.
void ShowOn(const engine::Ref<ShopRewardWidget>& widget, const RewardDefinition* reward, int m, bool coupon) {
    ShopRewardWidget* w = widget.Get();
    if (!w) return;
    w->GetGameObject()->SetActive(reward != nullptr);
    if (reward) w->Show(*reward, m, coupon);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// The game's own pictures of the rewards a shop item shows.
std::string IconOf(TypeReward type) {
    switch (type) {
        case TypeReward::coin:
            return "item/coin";
        case TypeReward::heart_unlimited:
            return "item/heart_unlimited";
        case TypeReward::drill:
            return "booster/drill";
        case TypeReward::hammer:
            return "booster/hammer";
        case TypeReward::toolbox:
            return "booster/extra_box";
        case TypeReward::magnet:
            return "booster/magnet";
        case TypeReward::pre_magnet:
            return "booster/pre_magnet";
        case TypeReward::pre_lightning:
            return "booster/pre_lightning";
        default:
            // Types without a case of their own get the coin picture.
            return "item/coin";
    }
}

bool AdsRemoved() {
    // A key that was never stored reads as 0, so ads count as not removed and both no-ads items
    // stay on offer.
    return engine::PlayerPrefs::GetInt("Ads_Enable", 0) == 1;
}

}  // namespace

// --- reward widget -----------------------------------------------------------------------------

void ShopRewardWidget::Show(const RewardDefinition& reward, int multiplier, bool coupon) {
    SetReward(reward, true);
    // The coupon amount is the multiplied one: a reward of 100 with multiplier 2 gives 200 here,
    // while the plain amount comes from SetReward.
    RewardDefinitionExtension::SetRewardText(txtCouponValue, reward.type, reward.value * multiplier, true);
    SetCoupon(coupon);
    // Set after SetReward so that the picture from IconOf is the one that ends up on the icon.
    imgItemInfo.sprite = IconOf(reward.type);
    if (engine::Image* i = icon.Get()) i->sprite = imgItemInfo.sprite;
    // The labels are filled last, because they copy the text and active flags that the calls above
    // leave behind.
    if (engine::Label* a = amount.Get()) {
        a->SetText(txtItemInfo.text);
        a->GetGameObject()->SetActive(txtItemInfo.active);
    }
    if (engine::Label* a = couponAmount.Get()) {
        a->SetText(txtCouponValue.text);
        a->GetGameObject()->SetActive(txtCouponValue.active);
    }
}

void BoosterPool::Show(const std::vector<RewardDefinition>& rewards, int multiplier, bool coupon) {
    // All widgets go off first, so a product with fewer boosters than the last display leaves no
    // old ones showing.
    for (const auto& w : widgets)
        if (ShopRewardWidget* widget = w.Get()) widget->GetGameObject()->SetActive(false);
    const std::vector<RewardDefinition> boosters = Boosters(rewards);
    for (size_t i = 0; i < boosters.size(); ++i) {
        // The pool grows by one widget at a time and keeps it for later displays. With two widgets
        // and three boosters, index 2 calls `make` once; if no widget can be made, the remaining
        // boosters are not shown.
        if (i >= widgets.size()) {
            ShopRewardWidget* made = make ? make() : nullptr;
            if (!made) return;
            widgets.emplace_back(made);
        }
        ShowOn(widgets[i], &boosters[i], multiplier, coupon);
    }
}

// --- the base item -----------------------------------------------------------------------------

bool UIShopItem::HaveCoupon() {
    auto* data = nGame::nData::UserDataManager::Instance();
    return data && data->Sale().IsHaveCoupon();
}

int UIShopItem::Multiply() {
    auto* data = nGame::nData::UserDataManager::Instance();
    // Without user data the multiplier is 1, which leaves amounts unchanged.
    return data ? data->Sale().GetSaleMultiply() : 1;
}

void UIShopItem::Badge(const engine::Ref<engine::GameObject>& coupon, const engine::Ref<engine::Label>& txtMultiply) {
    const bool c = HaveCoupon();
    SetShown(coupon, c);
    if (engine::Label* t = txtMultiply.Get(); t && c) t->SetText("x" + std::to_string(Multiply()));
}

void UIShopItem::Start() {
    const nGame::nShop::StoreConfig* entry = IAPController::GetConfig(iDBundle);
    // A product the catalogue does not sell has no item.
    hasConfig = entry != nullptr;
    if (entry) storeConfig = *entry;
    // storeConfig is filled before this point because the Validate of some kinds reads it. With no
    // product, Validate is not called at all.
    if (hasConfig && Validate())
        Init();
    else
        GetGameObject()->SetActive(false);
}

void UIShopItem::OnEnable() {
    // An enable that comes before Start finds hasConfig false and draws nothing; Init does the
    // first display. Later enables redraw because the coupon may have started or ended while the
    // item was off.
    if (hasConfig && DisplayOnEnable()) Display();
}

void UIShopItem::Init() {
    if (lib::qvm::UIButton* b = btnBuy.Get()) {
        engine::Ref<UIShopItem> self(this);
        b->onClick.AddListener([self] {
            // The call is virtual, so each kind's own OnClickBuy runs although the listener is
            // added here.
            if (UIShopItem* item = self.Get()) item->OnClickBuy();
        });
    }
    if (engine::Label* p = priceTxt.Get()) p->SetText(IAPController::PriceLabel(storeConfig));
    Display();
}

void UIShopItem::Sell(const char* grant, bool useCoupon) {
    IAPController* iap = IAPController::m_Instance();
    if (!hasConfig || !iap) return;
    nGame::nShop::PendingPurchase p;
    p.storeId = storeConfig.store_id;
    p.grant = grant;
    p.entryId = storeConfig.id;
    p.useCoupon = useCoupon;
    // A coupon sale at multiplier 2 stores 2 in the purchase, while a sale without the coupon
    // stores 1 even if one is running.
    p.multiplier = useCoupon ? Multiply() : 1;
    iap->BuyProductID(std::move(p));
}

void UIShopItem::OnClickBuy() {
    Sell(GRANT_SHOP_ITEM, false);
}

// --- the kinds ---------------------------------------------------------------------------------

bool BundlePack::Validate() {
    // A pack meant to be bought once is hidden by Start when it has already been delivered; it is
    // sold with the matching GRANT_SHOP_ITEM_ONCE.
    return !IsDeliveredOnce(storeConfig);
}

void BundlePack::Display() {
    const std::vector<RewardDefinition> rewards = RewardDefinitionExtension::StoreConfigToRewards(storeConfig);
    const bool c = HaveCoupon();
    const int m = Multiply();
    // A product without coins or without hearts gets null from First, and that widget is hidden.
    ShowOn(rewardCoin, First(rewards, TypeReward::coin), m, c);
    ShowOn(rewardHeart, First(rewards, TypeReward::heart_unlimited), m, c);
    rewardBoosters.Show(rewards, m, c);
    Badge(coupon, txtMultiply);
}

void BundlePack::OnClickBuy() {
    Sell(GRANT_SHOP_ITEM_ONCE, true);
}

void CoinPack::Display() {
    const std::vector<RewardDefinition> rewards = RewardDefinitionExtension::StoreConfigToRewards(storeConfig);
    // Guards the front() calls below, which need at least one reward; only the first reward is
    // drawn.
    if (rewards.empty()) return;
    const bool c = HaveCoupon();
    const int m = Multiply();
    if (ShopRewardWidget* w = rewardUI.Get()) {
        w->Show(rewards.front(), m, c);
        // The plain widget and the coupon view replace each other. With 1000 coins and multiplier
        // 2, the coupon view shows "2000" as the new amount and "1000" as the old one.
        w->GetGameObject()->SetActive(!c);
    }
    SetShown(couponSale, c);
    if (c) {
        if (engine::Label* t = txtCouponSale.Get()) t->SetText(std::to_string(m * rewards.front().value));
        if (engine::Label* t = txtCouponOld.Get()) t->SetText(std::to_string(rewards.front().value));
    }
    Badge(coupon, txtMultiply);
}

void CoinPack::OnClickBuy() {
    // The large bundle's grant: rewards times the multiplier, shown by the reward popup, the coupon spent.
    Sell(GRANT_SHOP_LARGE, true);
}

bool NoAds::Validate() {
    return !AdsRemoved();
}

void NoAds::OnClickBuy() {
    Sell(GRANT_REMOVE_ADS, false);
}

bool NoAdsBundle::Validate() {
    return !AdsRemoved();
}

void NoAdsBundle::Display() {
    const std::vector<RewardDefinition> rewards = RewardDefinitionExtension::StoreConfigToRewards(storeConfig);
    // Multiplier 1 and no coupon match the sale below, which does not use the coupon. As the
    // amounts do not depend on it, DisplayOnEnable can return false for this kind.
    ShowOn(rewardCoin, First(rewards, TypeReward::coin), 1, false);
    rewardBoosters.Show(rewards, 1, false);
}

void NoAdsBundle::OnClickBuy() {
    Sell(GRANT_REMOVE_ADS_BUNDLE, false);
}

bool StarterPack::Validate() {
    return !IsDeliveredOnce(storeConfig);
}

void StarterPack::Display() {
    const std::vector<RewardDefinition> rewards = RewardDefinitionExtension::StoreConfigToRewards(storeConfig);
    const bool c = HaveCoupon();
    const int m = Multiply();
    // This kind has two fixed widgets and no booster pool, so only coins and hearts are drawn.
    ShowOn(rewardCoin, First(rewards, TypeReward::coin), m, c);
    ShowOn(rewardHeart, First(rewards, TypeReward::heart_unlimited), m, c);
    Badge(coupon, txtMultiply);
}

void StarterPack::OnClickBuy() {
    Sell(GRANT_SHOP_ITEM_ONCE, true);
}

}  // namespace KRV::Sale
