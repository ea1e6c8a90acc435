#pragma once
// The bars' wood materials: parameter bags for the procedural wood drawer,
// named by their resource path ("TextureWood/Texture_2"). The wood is drawn
// from the parameters, so a material needs nothing but its name to start.
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace nGame::nGameComponent {

class WoodMaterial {
public:
    inline static const std::string SHADER = "Wood";
    static std::shared_ptr<engine::Material> Load(const std::string& path);
};

}  // namespace nGame::nGameComponent
