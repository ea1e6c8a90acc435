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

// Resets the engine's runtime and plays on a stepped clock with an in-memory
// saved state, then resets it again: never call it inside a running game, nor
// from two threads at once.
ReplayOutcome ReplaySolution(const nGame::nLevel::LevelDef& level, const std::vector<int>& solution, uint32_t seed = 1);

}  // namespace studio
