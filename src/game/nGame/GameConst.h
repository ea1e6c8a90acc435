#pragma once
// Board sizes shared by the tap hit test and the cover test.
namespace nGame {

class GameConst {
public:
    static constexpr float SCREW_RADIUS = 0.5f;  // world units
    static constexpr float CLICK_RADIUS = 0.5f;  // world units
};

}  // namespace nGame
