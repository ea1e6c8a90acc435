#pragma once
// The gift coupon: shown once per remote coupon event, it starts the player's
// three-day coupon and fixes its multiplier (x2 or x3 on the shop's coin packs
// and bundles). Its claim button opens the shop over everything.
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"
#include "lib/qvm/PopupUI.h"

namespace KRV::Sale {

class PopupGiftCoupon : public lib::qvm::PopupUI<PopupGiftCoupon> {
public:
    static constexpr int SHOP_ORDER = 17;

    engine::Ref<engine::GameObject> appearFx;
    engine::Ref<engine::Label> txtTime, txtDescription, txtMultiply;
    int multiply = 1;

    void SShow() override;
    void OnShowDone() override;
    void HHide() override;
    void OnClickClaim();

private:
    engine::Routine Countdown();
    engine::RoutineHandle countdownRoutine;
};

}  // namespace KRV::Sale
