#pragma once
// A bar of a special level: the groups whose screws may pin it.
#include <vector>

#include "engine/Component.h"

namespace nGame::nLevel {

class BarSpecial : public engine::Component {
public:
    std::vector<int> groupIds;

    // Editor: joins the group (replacing the first entry) unless already in it.
    void SetGroup(int id);
    // Editor: the bar belongs to that group only.
    void ResetGroup(int id) { groupIds = {id}; }
};

}  // namespace nGame::nLevel
