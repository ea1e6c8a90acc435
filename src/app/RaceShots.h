#pragma once
// The race screens as shots: each boots the game on a fixed date as a returning
// player, sets the race's state up at home and opens the screen to be shot.
#include <functional>
#include <string>
#include <vector>

namespace app {

struct RaceShot {
    std::string name;
    std::function<void()> before;  // the saved state and the date, before the boot
    std::function<void()> atHome;  // once home shows
    double settle = 1.5;           // game seconds after atHome
};

const std::vector<RaceShot>& RaceShots();
const RaceShot* FindRaceShot(const std::string& name);

}  // namespace app
