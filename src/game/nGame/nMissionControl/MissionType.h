#pragma once
// The counters missions are set on. Saved records hold the number.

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

}  // namespace KRV
