#pragma once
// The vocabulary of rewards, boosters, chests and board features the whole game
// shares. The numbers are saved and sent, so they never change.
#include <optional>
#include <string>
#include <string_view>

namespace nGame::nConfig {

// The lower-case names are also the content words of shop packs.
enum class TypeReward {
    coin = 0,
    drill = 1,
    hammer = 2,
    toolbox = 3,
    magnet = 4,
    heart_unlimited = 5,
    pre_magnet = 6,
    pre_lightning = 7,
    no_ads = 8,
    card_pack_1 = 9,
    card_pack_2 = 10,
    card_pack_3 = 11,
    card_pack_4 = 12,
    card_pack_5 = 13,
};

// The first four are used inside a level, the last two before a level starts.
enum class TypeBooster { Drill = 0, Magnet = 1, Hammer = 2, ExtraBox = 3, PreMagnet = 4, PreLightning = 5 };

enum class BoosterGroup { None = 0, Ingame = 1, PreBooster = 2, All = 3 };

enum class TypeChest { NONE = -1, WOOD = 0, GREEN = 1, RED = 2, BLUE = 3, PURPLE = 4, RED_PRENIUM = 5 };

// Board features that unlock by level.
enum class TypeFeature { Screw = 0, Rope = 1, Ice = 2, Shutter = 3, Bomb = 4, Chain = 5, KeyLock = 6, Swap = 7 };

// Member names; a value outside the enum gives its number as text.
std::string ToString(TypeReward v);
std::string ToString(TypeBooster v);
std::string ToString(BoosterGroup v);
std::string ToString(TypeChest v);
std::string ToString(TypeFeature v);

// Exact member names (the data assets name their enums).
std::optional<TypeReward> ParseTypeReward(std::string_view name);
std::optional<TypeBooster> ParseTypeBooster(std::string_view name);
std::optional<BoosterGroup> ParseBoosterGroup(std::string_view name);
std::optional<TypeChest> ParseTypeChest(std::string_view name);
std::optional<TypeFeature> ParseTypeFeature(std::string_view name);

}  // namespace nGame::nConfig
