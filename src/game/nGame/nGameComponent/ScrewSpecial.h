#pragma once
// A screw of a special level's group. One such screw pins every bar of its
// group that it lies on in its own layer or a lower one, so it keeps all of
// those holes and lets go of all of them when it leaves the board.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace nGame::nGameComponent {

class Bar;
class BarHole;
class GameLayer;

class ScrewSpecial : public engine::Component {
public:
    int groupID = 0;
    std::vector<engine::Ref<Bar>> bars;  // kept for the editor; play reads `holes`
    std::vector<engine::Ref<BarHole>> holes;
    engine::Ref<GameLayer> gameLayer;

    // The layer order the screw sits on: its authored layer, else the game layer above it.
    int LayerOrder();
    // Called by Screw in place of its single hole.
    void AnchorToBarHole(BarHole* hole);
    void CheckUnAnchorBarHole();
};

}  // namespace nGame::nGameComponent
