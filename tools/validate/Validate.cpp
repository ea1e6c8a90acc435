#include "validate/Validate.h"

namespace studio {

std::vector<nGame::nLevel::LevelProblem> Validate(const nGame::nLevel::LevelDef&, int) {
    return {};
}

}  // namespace studio
