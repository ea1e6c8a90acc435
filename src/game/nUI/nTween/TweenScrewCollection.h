#pragma once
// The screw collection's reward widget flying to its bar. Its completion
// callback runs on landing, a quarter second before the effect goes; its own
// end neither calls back again nor restarts the runner's check (the screw
// collection's home icon does that after its collect animation).
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nUI/nTween/TweenUI.h"

namespace nUI::nTween {

class TweenScrewCollection : public TweenUI {
public:
    static constexpr const char* APPEAR = "AppearScrewCollection";
    static constexpr const char* COLLECT = "CollectScrewCollection";

    engine::Ref<engine::GameObject> reward;  // the reward widget: its icon and amount
    engine::Ref<engine::Image> imgItemInfo;
    engine::Ref<engine::Label> txtItemInfo;
    engine::Ref<engine::Transform> screwCollectionBarContainer;
    engine::Ref<engine::GameObject> sparkFX;
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::Transform> endPoint;

    void Setup(const std::string& sprite, int value, engine::Transform* endPoint) override;
    void SetupForReward(const nGame::nConfig::RewardDefinition& rewardData);
    void Play() override;
    void End() override;

private:
    engine::Routine IEPlay();
    engine::Routine IEEnd();
    void PlayClip(const char* name);
};

}  // namespace nUI::nTween
