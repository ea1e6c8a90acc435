#pragma once
// Reward icons flying from where they are shown to where they belong, growing
// or shrinking to the target's size. Fed through SetupReward, not Setup.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nUI/nTween/TweenUI.h"

namespace nUI::nTween {

class TweenReward : public TweenUI {
public:
    // The icon's template, and its placed copy in the effect: the copies go
    // under that object's parent, and it is hidden once they are made. Without
    // one the copies go under the effect.
    std::string imagePrefab = "TweenRewardIcon";
    engine::Ref<engine::GameObject> imageTemplate;
    std::vector<engine::Ref<engine::GameObject>> tempRewards;
    std::vector<engine::Ref<engine::RectTransform>> endPoint;
    std::vector<engine::Ref<engine::RectTransform>> rewardRects;
    int tweenCount = 0;

    void Setup(const std::string& sprite, int value, engine::Transform* endPoint) override;
    void SetupReward(const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                     const std::vector<engine::RectTransform*>& from, const std::vector<engine::RectTransform*>& to);
    void Play() override;
};

}  // namespace nUI::nTween
