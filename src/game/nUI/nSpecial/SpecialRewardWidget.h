#pragma once
// The coin reward of the special-level popups: the reward model with the icon
// and the amount it draws into. The icon is the coin picture the coin counter
// uses, set by the template.
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardInfoController.h"

namespace nUI::nSpecial {

class SpecialRewardWidget : public nGame::nConfig::RewardInfoController {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> amount;

    void ShowCoins(int coins);
};

}  // namespace nUI::nSpecial
