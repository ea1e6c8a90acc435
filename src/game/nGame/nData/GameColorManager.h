#pragma once
// A fixed table of four colours per screw colour (panel, panel shadow, screw,
// module). Kept for completeness: nothing in the game reads it.
#include "engine/Math.h"
#include "game/nGame/nData/ColorTypes.h"

namespace nGame::nData {

struct ColorData {
    engine::Color panel, panelShadow, screw, module;
};

class GameColorManager {
public:
    static constexpr float barColorAlpha = 1.0f;
    // Throws std::out_of_range naming "colorType" for a value outside eColorType.
    static const ColorData& GetColorConfig(eColorType colorType);
};

}  // namespace nGame::nData
