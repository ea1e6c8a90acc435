#pragma once
// The coin counter some popups carry. While its popup is on top, coin flights
// land on its icon instead of the top-bar button, and it counts up with them.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"

namespace nUI::nButtonCoin {

class ButtonCoinInPopup : public engine::Component {
public:
    engine::Ref<engine::Transform> icon;  // where coins land
    engine::Ref<engine::Label> txtCoin;
    engine::Ref<engine::GameObject> coupon;
    engine::Ref<engine::Label> couponTxt;
    std::string coinCollectedFX = "CoinCollectedFX";  // template of the landing effect

    // The saved balance and the coupon badge.
    void UpdateCoinAmount();
    // One landed coin: the amount (halves to even), the landing effect at icon, a punch.
    void UpdateAnimCoin(float amount);
};

}  // namespace nUI::nButtonCoin
