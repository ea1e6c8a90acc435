#pragma once
// The look of one screw colour: tints and sprites of its screws, boxes and
// bomb. Every colour's record lives in the data asset "data/GameColorConfig",
// loaded once and searched in load order.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/nGame/nData/ColorTypes.h"

namespace nGame::nData {

class GameColorConfig {
public:
    inline static const std::string RESOURCE_PATH = "data/GameColorConfig";

    eColorType type = eColorType::Green;
    engine::Color colorScrew;
    engine::Color colorPanel;
    std::string screw;      // sprite key of the screw body
    std::string boxTop;     // sprite key of a box's top strip
    std::string boxBottom;  // sprite key of a box's bottom strip
    std::string bomb;       // sprite key of the bomb body

    static void Init();
    // The first record of that colour in load order, or nullptr.
    static const GameColorConfig* GetConfig(int type);
    engine::Color GetMiddleColorOfSprite() const { return colorScrew; }

    static const std::vector<GameColorConfig>& All();

private:
    static std::optional<std::vector<GameColorConfig>>& Loaded();
};

}  // namespace nGame::nData
