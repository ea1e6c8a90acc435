#pragma once
// The counters missions are set on. Saved records hold the number.
#include <string_view>

namespace KRV {

enum class MissionType {
    None = 0,
    BowlingRumblePoint = 1,
    IceQuestWin = 2,
    BoatRaceWin = 3,
    ScrewCollectionLevel = 4,
    WinLevel = 5,
    WinLevelHard = 6,
    UseBooster = 7,
    CollectScrews = 8,
    EarnCoin = 9,
    WinFistTime = 10,
    Winstreak = 11,
};

inline constexpr int MISSION_TYPE_COUNT = 12;

// The type's name as the logs and the analytics placements spell it.
constexpr std::string_view MissionTypeName(MissionType type) {
    constexpr std::string_view NAMES[MISSION_TYPE_COUNT] = {
        "None",         "BowlingRumblePoint", "IceQuestWin",   "BoatRaceWin", "ScrewCollectionLevel", "WinLevel",
        "WinLevelHard", "UseBooster",         "CollectScrews", "EarnCoin",    "WinFistTime",          "Winstreak"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < MISSION_TYPE_COUNT ? NAMES[i] : std::string_view{"Unknown"};
}

// A saved or authored number that names a real type (None is not one).
constexpr bool IsMissionType(int value) {
    return value > 0 && value < MISSION_TYPE_COUNT;
}

}  // namespace KRV
