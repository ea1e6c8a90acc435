/*
 * Fills the widget's icon and amount text from a reward through the shared reward helpers, and
 * swaps the amount label for the coupon label by their active flags.
 */
#include "game/nGame/nConfig/RewardInfoController.h"

#include "game/nGame/nConfig/RewardDefinitionExtension.h"

namespace nGame::nConfig {

void RewardInfoController::SetReward(const RewardDefinition& reward, bool isIgnoreAlignment) {
    imgItemInfo.sprite = RewardDefinitionExtension::GetIcon(reward);
    RewardDefinitionExtension::SetRewardText(txtItemInfo, reward, isIgnoreAlignment);
}

void RewardInfoController::SetCoupon(bool isHaveCoupon) {
    txtCouponValue.active = isHaveCoupon;
    txtItemInfo.active = !isHaveCoupon;
}

}  // namespace nGame::nConfig
