#pragma once
// The reward unit every grant, table and popup passes around. The unit of
// `value` follows the type: coins, a count of boosters or card packs, or seconds
// of unlimited lives. In JSON: {"type": <number>, "value": <int>}.
#include <nlohmann/json.hpp>

#include "game/nGame/nConfig/ConfigTypes.h"

namespace nGame::nConfig {

struct RewardDefinition {
    static constexpr const char* TYPE_NAME = "RewardDefinition";

    TypeReward type = TypeReward::coin;
    int value = 0;

    RewardDefinition() = default;
    RewardDefinition(TypeReward type_, int value_) : type(type_), value(value_) {}
    bool operator==(const RewardDefinition&) const = default;
};

void to_json(nlohmann::ordered_json& j, const RewardDefinition& r);
void from_json(const nlohmann::ordered_json& j, RewardDefinition& r);
void to_json(nlohmann::json& j, const RewardDefinition& r);
void from_json(const nlohmann::json& j, RewardDefinition& r);

}  // namespace nGame::nConfig
