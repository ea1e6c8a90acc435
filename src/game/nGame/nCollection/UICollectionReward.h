#pragma once
// The collection screens' reward widget: the reward model (icon and amount,
// set by SetReward or by a tooltip's rows) drawn into its image and label.
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardInfoController.h"

namespace KRV::Collection {

class UICollectionReward : public nGame::nConfig::RewardInfoController {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> amount;

    // Draws the model now (the widget also does it every frame).
    void Draw();

protected:
    void LateUpdate() override { Draw(); }
};

}  // namespace KRV::Collection
