#pragma once
// Plays a solution (screw ids in tap order) in the real headless game with
// physics, each tap once the board is at rest, through the real hit test.
#include <cstdint>
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

struct ReplayOutcome {
    bool won = false;
    std::string outcome;  // "won", "lost reason=R", "unfinished" or "failed"
    double gameTime = 0;
    std::string detail;  // what went wrong: a mismatch, a fault, a hang
};

// Runs on a fresh runtime of its own; not re-entrant.
ReplayOutcome ReplaySolution(const nGame::nLevel::LevelDef& level, const std::vector<int>& solution, uint32_t seed = 1);

}  // namespace studio
