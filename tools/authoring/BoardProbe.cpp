/*
 * Builds the level with the play scene's hooks, asks each built screw for its depth and blocked
 * state, and copies the answers out as plain values before the closing reset.
 */
#include "authoring/BoardProbe.h"

#include "engine/Runtime.h"
#include "game/nGame/nController/PlayScene.h"
#include "game/nGame/nGameComponent/Screw.h"
#include "game/nGame/nLevel/LevelBuilder.h"

namespace studio::authoring {

using nGame::nGameComponent::Screw;
using namespace nGame::nLevel;

std::vector<ScrewCover> BoardProbe::Probe(const LevelDef& level, const BarShapeCatalogue& shapes) {
    engine::Runtime::Reset();
    LevelBuildHooks hooks = nGame::nController::PlayScene::PlayHooks();
    if (level.isSpecial) {
        // A group screw sits under its group, not a layer: it carries its layer itself.
        auto onScrew = hooks.onScrew;
        // The hook in place is captured by value, because the lambda that calls it takes its slot
        // in `hooks`. It runs first, so the layer written afterwards is the one that stays.
        hooks.onScrew = [onScrew](engine::GameObject* go, const ScrewDef& def) {
            onScrew(go, def);
            go->GetComponent<Screw>()->layer = def.layer;
        };
    }
    BuiltLevel built = LevelBuilder::Build(level, "level probe", nullptr, hooks, shapes);
    std::vector<ScrewCover> out;
    out.reserve(built.screws.size());
    for (engine::GameObject* go : built.screws) {
        Screw* s = go->GetComponent<Screw>();
        out.push_back({s->GetScrewLayerWithNewLogic(), s->IsBlocked()});
    }
    engine::Runtime::Reset();
    return out;
}

}  // namespace studio::authoring
