#pragma once
// One card collection as authored: its sets of cards, the set and grand-prize
// rewards of every cycle and the chests bought with stars. Read from a JSON
// table under data/collections/ and checked at load: a table that does not
// pass turns the collection off rather than paying packs nobody can open.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.h"
#include "game/nGame/nConfig/RewardDefinition.h"

namespace KRV::Collection {

using nGame::nConfig::RewardDefinition;

struct CollectionCardConfig {
    int tier = 1;  // 0 gold, 1 to 5 stars
    std::string name;
    std::string icon;
    // Stars a duplicate pays: the tier, and 5 for a gold card.
    int Star() const { return tier <= 0 ? 5 : tier; }
};

struct CollectionSetConfig {
    std::string name;
    std::vector<CollectionCardConfig> cards;
    std::string sprite;
    std::string ribbon;
    std::string frame;
    std::string closeBtn;
    // Index of a random card of that tier within the set, -1 when it has none.
    int GetRandomCardByTier(int tier, engine::RandomStream& random) const;
};

struct CollectionStarChest {
    int starRequire = 0;
    std::vector<RewardDefinition> rewards;
    int chest = 0;  // a TypeChest value
};

struct CollectionSetRewardConfig {
    std::vector<RewardDefinition> setsReward;  // one per set index
    std::vector<RewardDefinition> grandReward;
};

struct CollectionConfig {
    std::vector<CollectionSetConfig> sets;
    std::vector<CollectionSetRewardConfig> rewards;  // row k pays cycle k + 1
    std::vector<CollectionStarChest> starChests;     // cheapest first
    int CardCount = 0;

    // Sums the card counts; every load runs it.
    void Init();

    // The checked table, or nothing with `error` saying what is wrong.
    static std::optional<CollectionConfig> FromJson(const nlohmann::json& j, std::string* error);
    static std::optional<CollectionConfig> FromJsonText(std::string_view text, std::string* error);
};

// One entry of the collections index: the collection id (the schedule window's) and the key of its table.
struct CollectionReference {
    int id = 0;
    std::string config;
};

// The shipped index, data/collections/index.json, with only the entries whose
// table passes the checks; a bad entry or table is logged and left out.
std::vector<CollectionReference> LoadCollectionIndex(const std::string& key = "data/collections/index.json");

}  // namespace KRV::Collection
