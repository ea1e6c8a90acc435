#pragma once
// The editor's grid snap over a level file: every authored position (screws,
// shape bars, the end points of rectangle bars, the screws of groups) to the
// nearest multiple of the grid, the same rule as the GridSnap component.
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

struct GridSnapResult {
    int moved = 0;  // positions that changed
};

// A grid of 0 or less changes nothing.
GridSnapResult GridSnapLevel(nGame::nLevel::LevelDef& level, float gridSize);

// `level-studio grid-snap SIZE FILE [--out FILE]`; 0 done, 1 not written, 2 bad arguments.
int RunGridSnap(const std::vector<std::string>& args);

}  // namespace studio
