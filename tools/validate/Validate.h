#pragma once
// The level studio's validator: everything the loader checks, plus what a
// fair, playable level needs (a clear first tap on level 1, unambiguous taps,
// no half-hidden screws, holes the wood can draw, a board the camera shows).
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"
#include "game/nGame/nLevel/LevelProblem.h"

namespace studio {

// `levelNumber`: 1-based, for the rules of particular levels (level 1's first
// tap, the hammer's unlock level); 0 when unknown.
std::vector<nGame::nLevel::LevelProblem> Validate(const nGame::nLevel::LevelDef& level, int levelNumber);

}  // namespace studio
