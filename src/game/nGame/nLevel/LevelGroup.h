#pragma once
// One pinning group of a special level: its bars (found by their group ids)
// and its screws (the ScrewSpecial components under the group's object). At
// the start of play each group screw pins every bar of the group it lies on in
// its own layer or a lower one.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace nGame::nGameComponent {
class ScrewSpecial;
}

namespace nGame::nLevel {

class BarSpecial;

class LevelGroup : public engine::Component {
public:
    int groupID = 0;
    std::vector<engine::Ref<BarSpecial>> barSpecials;
    std::vector<engine::Ref<nGameComponent::ScrewSpecial>> screwSpecials;

    // Keeps the group's bars, collects its screws and gives them the group's id.
    void Init(const std::vector<BarSpecial*>& bars);
    // Makes the holes: one per (bar, screw) of the group where the screw lies on
    // the bar and its layer order is at least the bar's.
    void InitGameStart();

    // Editor operations: fill missing lists from the children; forget and refill;
    // name the object and hand the id to every bar and screw.
    void TryGetComponents();
    void ResetGroup();
    void OnValidate();
};

}  // namespace nGame::nLevel
