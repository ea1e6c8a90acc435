#pragma once
// Colours a laid-out board, builds its colour boxes and adds its blockers,
// all with the authoring operations, in the order a designer applies them.
#include <map>
#include <string>

#include "engine/Random.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

// How screws get their colours: by depth from a random box list (`group`
// screws of similar depth share the next boxes: the smaller, the easier), or
// in runs of three per layer with boxes from the screws. `stars`: box slots
// (and so screws) of the star shape.
struct ColouringPlan {
    bool byDepth = false;
    int group = 3;
    int stars = 0;
};

// `blockers`: how many of each (the curve's names); false when the level
// could not take them (the authoring operation refused).
bool DecorateBoard(nGame::nLevel::LevelDef& level, const ColouringPlan& colouring,
                   const std::map<std::string, int>& blockers, engine::RandomStream& random, std::string& problem);

// Level 1's lesson: its first screw (in file order) matches the first box, so
// the tutorial's tap fills a box at once.
void MatchFirstScrewToFirstBox(nGame::nLevel::LevelDef& level);

}  // namespace studio
