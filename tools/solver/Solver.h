#pragma once
// The level studio's solver: a search over the board at rest under the game's
// own play rules (box choice, slot choice, tap refusals, losses, blocker
// ticks) and its hit test, with no boosters and the level's own holding
// slots. Also measures how hard a level is.
#include <cstdint>
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

enum class SolveStatus { Solved, Unsolvable, Unknown };

struct SolveOptions {
    long maxStates = 500000;  // distinct board states before the answer is Unknown
    int holdingSlots = -1;    // -1: the level's own slotCount
    bool measure = true;      // also the difficulty measures (more searches)
    uint32_t seed = 1;        // of the random play-outs
};

struct SolveMeasures {
    long statesExplored = 0;
    double randomLossShare = 0;  // of random legal play-outs, the share that lose
    int minHoldingSlots = -1;    // fewest holding slots it can be won with; -1 not known
    int forcedHolds = 0;         // moves into the holding row that no winning line avoids
    double humanSeconds = 0;     // the solution at a human pace (taps and box changes)
};

struct SolveResult {
    SolveStatus status = SolveStatus::Unknown;
    std::vector<int> solution;  // screw ids, tap order
    SolveMeasures measures;
    std::string reason;  // why unsolvable or unknown
};

SolveResult Solve(const nGame::nLevel::LevelDef& level, const SolveOptions& options = {});

// "solved", "unsolvable" or "unknown".
const char* StatusName(SolveStatus status);

// The pace a timed level is judged at: seconds per tap and per box change, and
// the share of the limit a solution may use.
inline constexpr double HUMAN_TAP_SECONDS = 1.0;
inline constexpr double HUMAN_BOX_CHANGE_SECONDS = 1.5;
inline constexpr double TIMED_LIMIT_SHARE = 0.7;

}  // namespace studio
