#pragma once
// The reward tooltips' looks, shared by the event screens that own one: a bubble
// with its arrows and a row of reward icons with their amounts.
#include "engine/GameObject.h"
#include "game/nUI/nToolTip/ChestToolTip.h"
#include "game/nUI/nToolTip/RewardTipGroup.h"

namespace nUI::nToolTip {

struct ToolTipTemplates {
    // One reward of a tooltip's row: its icon and amount.
    static constexpr const char* REWARD_ROW = "ToolTip/Reward";

    // Hidden (alpha 0) until shown; the caller places it last among its siblings.
    static ChestToolTip* MakeChestToolTip(engine::GameObject* parent);
    static RewardTipGroup* MakeRewardTipGroup(engine::GameObject* parent);
};

}  // namespace nUI::nToolTip
