#pragma once
// Builds a level's object tree from its records, as the level asset holds it:
// the root, its layers in order, their bars (body, collider, shape, wood) and
// the screws under their bars, then the groups of a special level with their
// screws. Play components that other parts of the game own attach through the
// hooks; the builder itself stays shared by the game, the studio and tests.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace nGame::nLevel {

struct BuiltLevel {
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> layers;
    std::vector<engine::GameObject*> bars;
    std::vector<engine::GameObject*> screws;  // level order
    std::vector<engine::GameObject*> groups;
    std::unordered_map<int, engine::GameObject*> screwById;
};

struct LevelBuildHooks {
    std::function<void(engine::GameObject*, const LevelDef&)> onLevel;
    std::function<void(engine::GameObject*, const BarDef&)> onBar;
    std::function<void(engine::GameObject*, const ScrewDef&)> onScrew;
    std::function<void(engine::GameObject*, const LevelGroupDef&)> onGroup;
    // Runs once everything exists, to resolve cross-references by id.
    std::function<void(const BuiltLevel&)> onBuilt;
};

class LevelBuilder {
public:
    inline static const std::string RECT_BAR_SPRITE = "bar_rect";

    // Awake and OnEnable of everything built run once the whole tree exists.
    static BuiltLevel Build(const LevelDef& level, const std::string& name, engine::GameObject* parent = nullptr,
                            const LevelBuildHooks& hooks = {},
                            const BarShapeCatalogue& shapes = BarShapeCatalogue::Default());
};

}  // namespace nGame::nLevel
