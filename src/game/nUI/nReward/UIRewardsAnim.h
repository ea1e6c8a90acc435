#pragma once
// A burst of reward pop-ups at a point on screen, one per reward, laid out in
// blocks of columns x rows and played one after another; the burst removes
// itself when its last pop-up has gone.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nUI/nReward/UIRewardAnim.h"

namespace nUI::nReward {

class UIRewardsAnim : public engine::Component {
public:
    // x columns and y rows per block, z horizontal and w vertical spacing (world units).
    struct Offset {
        float x = 0, y = 0, z = 0, w = 0;
    };
    static constexpr Offset OFFSET_DEFAULT{2, 2, 1.75f, 0.85f};

    Offset offset = OFFSET_DEFAULT;
    float delay = 0.1f;
    std::vector<engine::Ref<UIRewardAnim>> clones;

    // A new "RewardAnim" under parent holding one pop-up per reward.
    static UIRewardsAnim* Create(const std::vector<nGame::nConfig::RewardDefinition>& rewards,
                                 engine::GameObject* parent);
    void SetData(const std::vector<nGame::nConfig::RewardDefinition>& rewards);
    void Play(engine::Vector3 position);
    engine::Routine IEPlay(engine::Vector3 position);
    void Setup(Offset value, float between) {
        offset = value;
        delay = between;
    }
    void SetupEachSpawn(float appear, float hide);

    // Where pop-up k of n plays, relative to the burst's point, in play order.
    static std::vector<engine::Vector3> Offsets(int n, Offset offset);
};

}  // namespace nUI::nReward
