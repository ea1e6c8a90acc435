#pragma once
// The coin counter some popups carry. While its popup is on top, coin flights
// land on its icon instead of the top-bar button, and it counts up with them.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"

namespace nUI::nButtonCoin {

class ButtonCoinInPopup : public engine::Component {
public:
    engine::Ref<engine::Transform> icon;  // where coins land
    engine::Ref<engine::Label> txtValue;
    std::string coinCollectedFX = "CoinCollectedFX";  // template of the landing effect
    engine::Vector3 punchScale{0.1f, 0.1f, 0.1f};
    engine::Ref<engine::GameObject> coupon;
    engine::Ref<engine::Label> txtMultiply;

    // The saved balance and the coupon badge.
    void UpdateCoinAmount();
    // One landed coin: the amount (halves to even), the landing effect at icon, a punch by punchScale.
    void UpdateAnimCoin(float amount);
};

}  // namespace nUI::nButtonCoin
