#pragma once
// One milestone of the battle pass track, and the authored tables of the pass: the plain list, the one used while the
// card collection runs, and the catalogue ids of the two paid offers. Read from data/BattlePass.json and checked
// there: 1 to 31 milestones (the claim flags of 31 positions are cleared at each season), both lists one length, every
// require at least 1.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinition.h"

namespace KRV::BattlePass {

using nGame::nConfig::RewardDefinition;

struct BattlePassConfig {
    int id = 0;
    // Points needed to reach this milestone from the one before (milestone 0's is never read).
    int require = 1;
    std::vector<RewardDefinition> freeRewards;
    std::vector<RewardDefinition> goldRewards;
    // The chest whose closed picture stands for a cell of two or more rewards.
    nGame::nConfig::TypeChest chestType = nGame::nConfig::TypeChest::NONE;
};

struct BattlePassTable {
    static constexpr int MAX_MILESTONES = 31;

    int levelUnlock = 29;
    int levelPreview = 15;
    int duration = 14;
    int IDBundleGold = 70;
    int IDBundleUltimate = 71;
    std::vector<BattlePassConfig> battlePassConfigs;
    std::vector<BattlePassConfig> battlePassConfigsCollection;

    // The checked tables of a JSON text; nullopt with the reason in `error`.
    static std::optional<BattlePassTable> FromJsonText(std::string_view text, std::string* error);
};

}  // namespace KRV::BattlePass
