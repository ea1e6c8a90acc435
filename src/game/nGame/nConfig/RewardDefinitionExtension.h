#pragma once
// The shared operations on rewards: their icons, their amount texts, booster and
// reward conversions, and a shop pack's contents as rewards.
#include <string>
#include <vector>

#include "game/nGame/nConfig/GameAllConfig.h"
#include "game/nGame/nConfig/RewardDefinition.h"
#include "game/nGame/nConfig/WidgetModel.h"
#include "game/nGame/nShop/StoreConfig.h"

namespace nGame::nConfig {

class RewardDefinitionExtension {
public:
    // Icons of the reward's type from the game configuration; empty when the
    // configuration has neither a reward nor a booster record for it.
    static std::string GetIcon(const RewardDefinition& reward);
    static std::string GetRewardIcon(const RewardDefinition& reward);

    // Writes the amount into the label: "x{n}" for boosters and card packs, the
    // plain number for coins, the duration text for unlimited lives; other types
    // leave the text as it was. Unless isIgnoreAlignment, the label is right-aligned
    // (coins and lives centred).
    static void SetRewardText(TextLabel& label, const RewardDefinition& reward, bool isIgnoreAlignment = false);
    static void SetRewardText(TextLabel& label, TypeReward type, int value, bool isIgnoreAlignment = false);

    static bool IsBooster(const RewardDefinition& reward);
    static TypeBooster ToBooster(const RewardDefinition& reward);
    static TypeReward ToReward(TypeBooster booster);
    // The pack's recognised content words with the amount at the same position, in order.
    static std::vector<RewardDefinition> StoreConfigToRewards(const nShop::StoreConfig& pack);
};

}  // namespace nGame::nConfig
