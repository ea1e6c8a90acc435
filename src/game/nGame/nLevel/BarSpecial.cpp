/*
 * Makes an id the first of the bar's groups, unless the bar already has it: {1, 2} given 3 becomes
 * {3, 2}.
 */
#include "game/nGame/nLevel/BarSpecial.h"

#include <algorithm>

namespace nGame::nLevel {

void BarSpecial::SetGroup(int id) {
    if (std::find(groupIds.begin(), groupIds.end(), id) != groupIds.end()) return;
    if (groupIds.empty())
        groupIds.push_back(id);
    else
        groupIds.front() = id;
}

}  // namespace nGame::nLevel
