#pragma once
// The reusable reward widget: an icon and an amount, or a coupon value in place
// of the amount. The reward animation widget builds on it.
#include "engine/Component.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nConfig/WidgetModel.h"

namespace nGame::nConfig {

class RewardInfoController : public engine::Component {
public:
    ImageModel imgItemInfo;
    TextLabel txtItemInfo;
    TextLabel txtCouponValue;

    // Virtual: a widget that draws itself shows the reward as the model takes it.
    virtual void SetReward(const RewardDefinition& reward, bool isIgnoreAlignment = false);
    // Shows the coupon value and hides the plain amount, or the reverse.
    void SetCoupon(bool isHaveCoupon);
};

}  // namespace nGame::nConfig
