#pragma once
// One pop-up of a reward burst: the reward's icon and "+amount" grow in, rise
// and fade, then the pop-up removes itself.
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardInfoController.h"

namespace nUI::nReward {

class UIRewardAnim : public nGame::nConfig::RewardInfoController {
public:
    static constexpr float ANIM_APPEAR = 0.2f;
    static constexpr float ANIM_HIDE = 1.5f;
    static constexpr const char* TEMPLATE = "UI/RewardAnim";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> icon;  // shows imgItemInfo
    engine::Ref<engine::Label> text;  // shows txtItemInfo
    float appearTime = ANIM_APPEAR;
    float hideTime = ANIM_HIDE;
    float totalTime() const { return appearTime + hideTime; }

    void SetData(const nGame::nConfig::RewardDefinition& reward);
    void Setup(float appear, float hide) {
        appearTime = appear;
        hideTime = hide;
    }
    void Play(engine::Vector3 position);

    static void RegisterTemplate();
};

}  // namespace nUI::nReward
