/*
 * Each call builds a separate material, even for a path loaded before.
 */
#include "game/nGame/nGameComponent/WoodMaterial.h"

namespace nGame::nGameComponent {

std::shared_ptr<engine::Material> WoodMaterial::Load(const std::string& path) {
    return std::make_shared<engine::Material>(path, SHADER);
}

}  // namespace nGame::nGameComponent
