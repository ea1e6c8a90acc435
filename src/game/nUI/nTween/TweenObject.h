#pragma once
// Which fly effect a caller asks for, and which effect template an item uses.
namespace nUI::nTween {

enum class TweenObject {
    None = 0,
    BattlePass = 1,
    WinStreak = 2,
    ScrewCollectionPoint = 3,
    Reward = 4,
    Coin = 5,
    ScrewCollectionPointOld = 6,
    TournamentPoint = 7,
    TurboRacePoint = 8,
    MissionNotification = 9
};

enum class TweenType {
    None = 0,
    HomeIcon = 1,
    ScrewCollection = 2,
    Reward = 3,
    Coin = 4,
    ScrewCollectionOld = 5,
    HomeIconRight = 6,
    MissionNotification = 7
};

}  // namespace nUI::nTween
