#pragma once
// The generic shop item of the paged shop layout and its five kinds. An item
// looks its product up on its first frame, answers whether it belongs on
// screen (Validate), shows its product (Init, and again on every enable once
// the product is known) and sells it through IAPController.BuyProductID.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardInfoController.h"
#include "game/nGame/nShop/StoreConfig.h"
#include "lib/qvm/UIButton.h"

namespace KRV::Sale {

// A reward widget the item draws into: the icon, the plain amount and the coupon amount.
class ShopRewardWidget : public nGame::nConfig::RewardInfoController {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> amount, couponAmount;

    // `reward` plainly and `multiplier` times it as the coupon amount; `coupon` picks which shows.
    void Show(const nGame::nConfig::RewardDefinition& reward, int multiplier, bool coupon);
};

class UIShopItem : public engine::Component {
public:
    int iDBundle = 0;
    engine::Ref<lib::qvm::UIButton> btnBuy;
    engine::Ref<engine::Label> priceTxt;
    nGame::nShop::StoreConfig storeConfig;
    bool hasConfig = false;

    virtual bool Validate() { return true; }
    virtual void Init();
    virtual void OnClickBuy();

protected:
    // The first frame: the product, then Init, or the item hides.
    void Start() override;
    void OnEnable() override;
    // What Init shows after the buy button and the price; also on every enable once known.
    virtual void Display() {}
    virtual bool DisplayOnEnable() const { return true; }
    // Sells this item's product with the given grant kind; the coupon's multiplier is fixed now.
    void Sell(const char* grant, bool useCoupon);
    static bool HaveCoupon();
    static int Multiply();
    // The coupon badge: shown while a coupon runs, with "x{m}".
    static void Badge(const engine::Ref<engine::GameObject>& coupon, const engine::Ref<engine::Label>& txtMultiply);
};

// Booster rewards on pooled widgets: the pool is handed back at every display,
// and grows with `make` (the template's builder) when a product has more.
struct BoosterPool {
    std::vector<engine::Ref<ShopRewardWidget>> widgets;
    std::function<ShopRewardWidget*()> make;

    void Show(const std::vector<nGame::nConfig::RewardDefinition>& rewards, int multiplier, bool coupon);
};

class BundlePack : public UIShopItem {
public:
    engine::Ref<ShopRewardWidget> rewardCoin, rewardHeart;
    BoosterPool rewardBoosters;
    engine::Ref<engine::GameObject> coupon;
    engine::Ref<engine::Label> txtMultiply;

    bool Validate() override;
    void OnClickBuy() override;

protected:
    void Display() override;
};

class CoinPack : public UIShopItem {
public:
    engine::Ref<ShopRewardWidget> rewardUI;
    engine::Ref<engine::GameObject> coinIcon, couponSale;
    engine::Ref<engine::Label> txtCouponSale, txtCouponOld;
    engine::Ref<engine::GameObject> coupon;
    engine::Ref<engine::Label> txtMultiply;

    void OnClickBuy() override;

protected:
    void Display() override;
};

class NoAds : public UIShopItem {
public:
    bool Validate() override;
    void OnClickBuy() override;
};

class NoAdsBundle : public UIShopItem {
public:
    engine::Ref<ShopRewardWidget> rewardCoin;
    BoosterPool rewardBoosters;

    bool Validate() override;
    void OnClickBuy() override;

protected:
    void Display() override;
    bool DisplayOnEnable() const override { return false; }
};

class StarterPack : public UIShopItem {
public:
    engine::Ref<ShopRewardWidget> rewardCoin, rewardHeart;
    engine::Ref<engine::GameObject> coupon;
    engine::Ref<engine::Label> txtMultiply;

    bool Validate() override;
    void OnClickBuy() override;

protected:
    void Display() override;
};

}  // namespace KRV::Sale
