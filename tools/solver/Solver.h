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
    long measureStates = -1;  // the budget of each measuring search; -1: maxStates
    uint32_t seed = 1;        // of the random play-outs
};

// Filled for a solved level; the last three only with `measure`.
struct SolveMeasures {
    long statesExplored = 0;     // distinct board states the search expanded
    double humanSeconds = 0;     // the solution at a human pace (taps and box changes)
    double randomLossShare = 0;  // of 200 random legal play-outs (seeded), the share that lose or get stuck
    int minHoldingSlots = -1;    // fewest holding slots it can be won with; -1 when the budget ran out
    int forcedHolds = 0;         // moves into the holding row that no winning line avoids; -1 as above
    // The same random play-outs with one and with two holding slots more: a
    // big board loses nearly every careless line at its own slots, and these
    // still tell one big board from another.
    double randomLossShareExtra[2] = {0, 0};
    // Of those same play-outs at the level's own slots, the mean share of the
    // screws still in bars when a line ends (0 for a won one): how early a
    // careless player gets stuck.
    double randomLeftShare = 0;
    // The longest chain of cover at the start: a screw under a bar whose pins are
    // under another bar ... counts the bars that must go, one after another, before
    // its deepest screw is free (0 when every screw starts free).
    int coverDepth = 0;
};

struct SolveResult {
    SolveStatus status = SolveStatus::Unknown;
    std::vector<int> solution;  // screw ids, tap order
    SolveMeasures measures;
    std::string reason;  // why unsolvable or unknown
};

// Safe to call from several threads at once (each call has its own state).
// A timed level counts HUMAN_TAP_SECONDS per tap and HUMAN_BOX_CHANGE_SECONDS
// per filled box, and must fit in TIMED_LIMIT_SHARE of its limit.
SolveResult Solve(const nGame::nLevel::LevelDef& level, const SolveOptions& options = {});

// One random legal line of play under the solver's model, as the difficulty
// measure plays them: the taps (screw ids) and how the model says it ends,
// "won", "lost" or "stuck" (no tap moves anything); a level the model cannot
// hold gives no taps and the reason.
struct PlayOut {
    std::vector<int> taps;
    std::string end;
};
PlayOut RandomPlayOut(const nGame::nLevel::LevelDef& level, uint32_t seed);

// "solved", "unsolvable" or "unknown".
const char* StatusName(SolveStatus status);

// The pace a timed level is judged at: seconds per tap and per box change, and
// the share of the limit a solution may use.
inline constexpr double HUMAN_TAP_SECONDS = 1.0;
inline constexpr double HUMAN_BOX_CHANGE_SECONDS = 1.5;
inline constexpr double TIMED_LIMIT_SHARE = 0.7;

}  // namespace studio
