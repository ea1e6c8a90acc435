#pragma once
// The sales' icons on the right of the home screen. The sales manager makes
// them and runs CheckIcon on a home visit or a delivery; each then shows,
// refreshes or removes itself by its sale's state.
#include <functional>

#include "engine/Ref.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nShopSale/SaleHomeIcon.h"

namespace KRV::Sale {

// The piggy bank's fill; it has no countdown, and goes while the bank rests after a delivery.
class PiggyBankHomeIcon : public SaleHomeIcon {
public:
    static constexpr const char* CLIP_FULL = "piggy_bank_full";
    static constexpr const char* CLIP_IDLE = "piggy_bank_idle";

    engine::Ref<engine::Animation> animPiggyBank;
    engine::Ref<engine::Image> fillPiggyBank;
    engine::Ref<engine::Label> txtFillPiggyBank;

    void CheckIcon() override { SetPiggyBankProgress(); }
    void SetPiggyBankProgress();
    void OnChangeLanguage() override;
    void OnClickPiggyBank();

private:
    void SetLabel(int coins);
};

// The endless sale's countdown while its window runs and packs remain.
class EndlessSaleHomeIcon : public SaleHomeIcon {
public:
    float TimeLeft() const override;
    void CheckIcon() override { CheckVisible(); }
    void CheckVisible();
    void OnClick();

protected:
    void OnEnable() override { CheckVisible(); }
};

// The special offer's countdown; the icon goes once the offer has ended.
class SpecialOfferHomeIcon : public SaleHomeIcon {
public:
    float TimeLeft() const override;
    std::function<void()> OnTimeEnd() const override;
    void CheckIcon() override { CheckSpecialOffer(); }
    void CheckSpecialOffer();
    void OnClickSpecialOffer();
};

// Shown while ads are on; it goes once they are removed. No countdown.
class RemoveAdsHomeIcon : public SaleHomeIcon {
public:
    void OnChangeLanguage() override {}
    void CheckIcon() override { CheckVisible(); }
    void CheckVisible();
    void OnClickRemoveAds();
};

// The running gift coupon: its multiplier and time left; a tap opens the shop.
class CouponHomeIcon : public SaleHomeIcon {
public:
    static constexpr int SHOP_ORDER = 17;

    engine::Ref<engine::Label> txtMultiply;

    float TimeLeft() const override;
    std::function<void()> OnTimeEnd() const override;
    void CheckIcon() override { CheckVisible(); }
    void CheckVisible();
    void OnClick();
};

}  // namespace KRV::Sale
