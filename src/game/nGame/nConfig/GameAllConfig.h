#pragma once
// The game-wide configuration asset: for every booster, reward type, chest and
// board feature its pictures, names, unlock level and price. Authored as JSON
// (assets/data/GameAllConfig.json); one instance for the run.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/nGame/nConfig/ConfigTypes.h"

namespace nGame::nConfig {

struct BoosterConfig {
    TypeBooster type = TypeBooster::Drill;
    std::string name;
    std::string description;
    std::string icon;  // sprite keys
    std::string iconBig;
    int levelUnlock = 0;  // 1-based level number, as shown to the player
    int cost = 0;         // coin price
    BoosterGroup group = BoosterGroup::None;
    bool isAvailable = true;
};

struct RewardConfig {
    TypeReward typeReward = TypeReward::coin;
    std::string icon;
    std::string iconBig;
    bool isBooster = false;
    TypeBooster booster = TypeBooster::Drill;
};

struct ChestConfig {
    TypeChest typeChest = TypeChest::NONE;
    std::string chestOpen;  // sprite keys
    std::string chestClose;
    std::string chestPrefab;  // template name of the chest widget
};

struct FeatureConfig {
    TypeFeature feature = TypeFeature::Screw;
    int levelUnlock = 0;  // 0-based PlayingLevel at which the feature is first met
    std::string txtName;
    std::string spriteSmall;
    std::string spriteBig;
};

class GameAllConfig {
public:
    std::vector<BoosterConfig> boosters;
    std::vector<RewardConfig> rewards;
    std::vector<ChestConfig> chestConfigs;
    std::vector<FeatureConfig> featureConfigs;

    // The asset's key under assets/.
    static constexpr const char* ASSET_KEY = "data/GameAllConfig.json";

    // The run's instance, loaded from the asset on first use. A missing or broken
    // asset logs an error and gives an empty configuration.
    static const GameAllConfig& Instance();
    // Replaces the run's instance (start-up with another asset, tests).
    static void SetInstance(GameAllConfig config);
    // Reads an asset text; records with an unknown enum name are skipped with an error.
    static std::optional<GameAllConfig> FromJsonText(const std::string& text);

    // Lookups scan in table order and take the first match.
    const BoosterConfig* GetBooster(TypeBooster booster) const;
    // Available boosters of the group (all available ones for All), in table order.
    std::vector<BoosterConfig> GetBoosters(BoosterGroup group) const;
    // The reward record of the type; for the four in-game booster rewards without one,
    // a record made on the spot from the booster's record.
    std::optional<RewardConfig> GetReward(TypeReward type) const;
    const ChestConfig* GetChestConfig(TypeChest chest) const;
    // Logs "No config for feature: <name>" when there is none.
    const FeatureConfig* GetFeatureConfig(TypeFeature feature) const;
    // Whether a feature is first met at the saved PlayingLevel; Screw when none is.
    bool IsFeatureUnlock(TypeFeature& feature) const;
    // The next feature at or after PlayingLevel with the progress towards it since
    // the previous one; none gives progress 0 and max 1.
    const FeatureConfig* GetNextFeature(int& progress, int& max) const;
    // The booster that unlocks on the level after the 0-based `level`.
    bool IsHavingUnlockBooster(int level, const BoosterConfig*& booster) const;

    // The same lookups, given the level explicitly (the saved-state forms above call these).
    bool IsFeatureUnlockAt(int playingLevel, TypeFeature& feature) const;
    const FeatureConfig* GetNextFeatureAt(int playingLevel, int& progress, int& max) const;
};

}  // namespace nGame::nConfig
