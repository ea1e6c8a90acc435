/*
 * Converts a reward to JSON and back, for both the ordered and the plain JSON type. The four
 * overloads share the Write and Read templates, which keeps the two forms alike.
 */
#include "game/nGame/nConfig/RewardDefinition.h"

namespace nGame::nConfig {
namespace {
template <typename J>
void Write(J& j, const RewardDefinition& r) {
    // Starts from a new object, so nothing `j` held before remains.
    j = J::object();
    j["type"] = static_cast<int>(r.type);
    j["value"] = r.value;
}
template <typename J>
void Read(const J& j, RewardDefinition& r) {
    // Missing members keep their defaults; a member of the wrong type throws.
    r.type = static_cast<TypeReward>(j.value("type", 0));
    r.value = j.value("value", 0);
}
}  // namespace

void to_json(nlohmann::ordered_json& j, const RewardDefinition& r) {
    Write(j, r);
}
void from_json(const nlohmann::ordered_json& j, RewardDefinition& r) {
    Read(j, r);
}
void to_json(nlohmann::json& j, const RewardDefinition& r) {
    Write(j, r);
}
void from_json(const nlohmann::json& j, RewardDefinition& r) {
    Read(j, r);
}

}  // namespace nGame::nConfig
