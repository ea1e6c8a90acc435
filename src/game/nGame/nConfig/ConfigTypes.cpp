/*
 * Converts the shared enums to their names and back. Each enum has one table that serves both
 * directions: ToString searches it by value through NameOf, and the Parse functions search it by
 * name through Parse, so the two cannot drift apart.
 */
#include "game/nGame/nConfig/ConfigTypes.h"

#include <array>
#include <utility>

namespace nGame::nConfig {
namespace {
// N has to equal the number of rows. Extra rows do not compile, but a spare place would be filled
// with a null name, which Parse must never compare against.
template <typename E, size_t N>
using NameTable = std::array<std::pair<E, const char*>, N>;

// A new enum member needs a row here and a larger count. Without it, ToString gives the number and
// the name cannot be parsed.
constexpr NameTable<TypeReward, 14> REWARD_NAMES{{
    {TypeReward::coin, "coin"},
    {TypeReward::drill, "drill"},
    {TypeReward::hammer, "hammer"},
    {TypeReward::toolbox, "toolbox"},
    {TypeReward::magnet, "magnet"},
    {TypeReward::heart_unlimited, "heart_unlimited"},
    {TypeReward::pre_magnet, "pre_magnet"},
    {TypeReward::pre_lightning, "pre_lightning"},
    {TypeReward::no_ads, "no_ads"},
    {TypeReward::card_pack_1, "card_pack_1"},
    {TypeReward::card_pack_2, "card_pack_2"},
    {TypeReward::card_pack_3, "card_pack_3"},
    {TypeReward::card_pack_4, "card_pack_4"},
    {TypeReward::card_pack_5, "card_pack_5"},
}};
constexpr NameTable<TypeBooster, 6> BOOSTER_NAMES{{
    {TypeBooster::Drill, "Drill"},
    {TypeBooster::Magnet, "Magnet"},
    {TypeBooster::Hammer, "Hammer"},
    {TypeBooster::ExtraBox, "ExtraBox"},
    {TypeBooster::PreMagnet, "PreMagnet"},
    {TypeBooster::PreLightning, "PreLightning"},
}};
constexpr NameTable<BoosterGroup, 4> GROUP_NAMES{{
    {BoosterGroup::None, "None"},
    {BoosterGroup::Ingame, "Ingame"},
    {BoosterGroup::PreBooster, "PreBooster"},
    {BoosterGroup::All, "All"},
}};
constexpr NameTable<TypeChest, 7> CHEST_NAMES{{
    {TypeChest::NONE, "NONE"},
    {TypeChest::WOOD, "WOOD"},
    {TypeChest::GREEN, "GREEN"},
    {TypeChest::RED, "RED"},
    {TypeChest::BLUE, "BLUE"},
    {TypeChest::PURPLE, "PURPLE"},
    {TypeChest::RED_PRENIUM, "RED_PRENIUM"},
}};
constexpr NameTable<TypeFeature, 8> FEATURE_NAMES{{
    {TypeFeature::Screw, "Screw"},
    {TypeFeature::Rope, "Rope"},
    {TypeFeature::Ice, "Ice"},
    {TypeFeature::Shutter, "Shutter"},
    {TypeFeature::Bomb, "Bomb"},
    {TypeFeature::Chain, "Chain"},
    {TypeFeature::KeyLock, "KeyLock"},
    {TypeFeature::Swap, "Swap"},
}};

// A linear search. For chests, -1 has a row and gives "NONE", while 9 has none and gives "9".
template <typename E, size_t N>
std::string NameOf(const NameTable<E, N>& table, E v) {
    for (const auto& [e, name] : table)
        if (e == v) return name;
    return std::to_string(static_cast<int>(v));
}

// The match is exact and case-sensitive: "Drill" is a booster and "drill" a reward. Empty text
// matches nothing, and the number text that NameOf falls back to is not read back.
template <typename E, size_t N>
std::optional<E> Parse(const NameTable<E, N>& table, std::string_view name) {
    for (const auto& [e, n] : table)
        if (name == n) return e;
    return std::nullopt;
}
}  // namespace

std::string ToString(TypeReward v) {
    return NameOf(REWARD_NAMES, v);
}
std::string ToString(TypeBooster v) {
    return NameOf(BOOSTER_NAMES, v);
}
std::string ToString(BoosterGroup v) {
    return NameOf(GROUP_NAMES, v);
}
std::string ToString(TypeChest v) {
    return NameOf(CHEST_NAMES, v);
}
std::string ToString(TypeFeature v) {
    return NameOf(FEATURE_NAMES, v);
}

// These have separate names because C++ cannot overload on the return type alone.
std::optional<TypeReward> ParseTypeReward(std::string_view name) {
    return Parse(REWARD_NAMES, name);
}
std::optional<TypeBooster> ParseTypeBooster(std::string_view name) {
    return Parse(BOOSTER_NAMES, name);
}
std::optional<BoosterGroup> ParseBoosterGroup(std::string_view name) {
    return Parse(GROUP_NAMES, name);
}
std::optional<TypeChest> ParseTypeChest(std::string_view name) {
    return Parse(CHEST_NAMES, name);
}
std::optional<TypeFeature> ParseTypeFeature(std::string_view name) {
    return Parse(FEATURE_NAMES, name);
}

}  // namespace nGame::nConfig
