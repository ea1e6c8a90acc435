#include "solver/Solver.h"

namespace studio {

const char* StatusName(SolveStatus status) {
    switch (status) {
        case SolveStatus::Solved:
            return "solved";
        case SolveStatus::Unsolvable:
            return "unsolvable";
        case SolveStatus::Unknown:
            break;
    }
    return "unknown";
}

SolveResult Solve(const nGame::nLevel::LevelDef&, const SolveOptions&) {
    SolveResult r;
    r.reason = "not yet built";
    return r;
}

}  // namespace studio
