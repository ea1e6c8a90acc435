#include "replay/StudioReplay.h"

namespace studio {

ReplayOutcome ReplaySolution(const nGame::nLevel::LevelDef&, const std::vector<int>&, uint32_t) {
    ReplayOutcome r;
    r.outcome = "failed";
    r.detail = "not yet built";
    return r;
}

}  // namespace studio
