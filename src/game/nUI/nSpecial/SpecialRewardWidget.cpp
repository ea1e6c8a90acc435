/*
 * Hands the coin reward to the model first, then copies the model's text to the label.
 */
#include "game/nUI/nSpecial/SpecialRewardWidget.h"

namespace nUI::nSpecial {

void SpecialRewardWidget::ShowCoins(int coins) {
    SetReward({nGame::nConfig::TypeReward::coin, coins});
    if (engine::Label* a = amount.Get()) a->SetText(txtItemInfo.text);
}

}  // namespace nUI::nSpecial
