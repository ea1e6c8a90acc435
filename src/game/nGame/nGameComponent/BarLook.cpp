/*
 * Makes a new WoodMaterial on each call, so bars don't share shader values.
 */
#include "game/nGame/nGameComponent/BarLook.h"

namespace nGame::nGameComponent {

std::shared_ptr<WoodMaterial> WoodMaterial::Load(const std::string& path) {
    auto m = std::make_shared<WoodMaterial>();
    m->name = path;
    return m;
}

}  // namespace nGame::nGameComponent
