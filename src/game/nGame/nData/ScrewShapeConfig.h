#pragma once
// The look of one screw head shape: its pattern and box-slot icon. Every
// shape's record lives in the data asset "data/ScrewShapeConfigs".
#include <optional>
#include <string>
#include <vector>

#include "game/nGame/nData/ColorTypes.h"

namespace nGame::nData {

class ScrewShapeConfig {
public:
    inline static const std::string RESOURCE_PATH = "data/ScrewShapeConfigs";

    eScrewShape type = eScrewShape::Phillips;
    std::string sprite;  // sprite key; Phillips has none

    static void Init();
    static const ScrewShapeConfig* GetConfig(int type);
    static const std::vector<ScrewShapeConfig>& All();

private:
    static std::optional<std::vector<ScrewShapeConfig>>& Loaded();
};

}  // namespace nGame::nData
