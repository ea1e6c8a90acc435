#pragma once
// One milestone of the weekly screw collection, and the two authored chains of 25 (the plain one and the one used
// while the card collection runs), read from data/ScrewCollection.json and checked there.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/nGame/nConfig/ConfigTypes.h"
#include "game/nGame/nConfig/RewardDefinition.h"

namespace KRV::ScrewCollection {

struct ScrewCollectionConfig {
    int id = 0;
    // Screws needed to reach this milestone, counted from the one before.
    int require = 1;
    nGame::nConfig::TypeReward typeReward = nGame::nConfig::TypeReward::coin;
    int rewardCount = 0;

    nGame::nConfig::RewardDefinition ToReward() const { return {typeReward, rewardCount}; }
};

struct ScrewCollectionTable {
    static constexpr int MILESTONES = 25;

    std::vector<ScrewCollectionConfig> screwCollectionConfigs;
    std::vector<ScrewCollectionConfig> screwCollectionConfigsCollection;

    // The checked chains of a JSON text (25 milestones each, every require at least 1); nullopt with the reason.
    static std::optional<ScrewCollectionTable> FromJsonText(std::string_view text, std::string* error);
};

}  // namespace KRV::ScrewCollection
