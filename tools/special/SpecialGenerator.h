#pragma once
// Makes a special level: tries boards of its figure one after another (each
// from the seed and the attempt's number), colours each with the authoring
// operations, and keeps, of the boards that validate and that the solver
// wins with few holding slots and no forced hold, the easiest by random play
// whose solution wins in the headless game.
#include <cstdint>
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"
#include "solver/Solver.h"

namespace studio::special {

struct SpecialOptions {
    int number = 1;  // 1 to SPECIAL_LEVEL_COUNT
    uint32_t seed = 1;
    int attempts = 400;   // boards tried before giving up
    int candidates = 12;  // fair boards compared before the easiest is kept
    bool replay = true;   // false: skip the headless game (tests of the layout only)
    // A board whose share of losing random lines of play is at most this is
    // kept at once (negative: the number's own cap); otherwise the easiest of
    // the fair candidates is.
    double maxRandomLossShare = -1;
};

struct SpecialResult {
    bool ok = false;
    nGame::nLevel::LevelDef level;
    std::vector<int> solution;
    SolveMeasures measures;
    int attempt = 0;      // the attempt that was kept (0-based)
    std::string error;    // why nothing was kept
    std::string reasons;  // a count of why boards were turned down
};

// The board of one attempt, coloured and boxed but not yet checked; false
// with `why` when the attempt's layout gives no board.
bool MakeCandidate(int number, uint32_t seed, int attempt, nGame::nLevel::LevelDef& out, std::string* why);

// The cap on the random loss share of special level `number`, from the
// normal levels around the slot it is first offered at (10, 15, 20, ...).
double MaxRandomLossShare(int number);

SpecialResult GenerateSpecial(const SpecialOptions& options);

}  // namespace studio::special
