/*
 * Prepares a special level for play and gives the height at which its fallen bars are removed.
 * InitLevel rebuilds the group list first, so each group holds its bars before InitBoard and the
 * groups' own InitGameStart run. DestroyCheck prefers the play controller's point and falls back
 * to the constant when there is no controller or no point.
 */
#include "game/nGame/nLevel/LevelSpecial.h"

#include <map>

#include "engine/GameObject.h"
#include "game/GameLog.h"
#include "game/nGame/nController/GameLogic.h"
#include "game/nGame/nLevel/BarSpecial.h"
#include "game/nGame/nLevel/LevelGroup.h"

namespace nGame::nLevel {

void LevelSpecial::UpdateGroups() {
    levelGroups.clear();
    for (LevelGroup* g : GetGameObject()->GetComponentsInChildren<LevelGroup>(true))
        levelGroups.emplace_back(g);
    std::map<int, std::vector<BarSpecial*>> barsOf;
    // A bar goes into the list of each id it carries: groupIds {1, 2} puts the same pointer under
    // 1 and under 2.
    for (BarSpecial* b : GetGameObject()->GetComponentsInChildren<BarSpecial>(true))
        for (int id : b->groupIds)
            barsOf[id].push_back(b);
    for (auto& g : levelGroups) {
        auto it = barsOf.find(g->groupID);
        // A group without bars pins nothing; its screws still count and can be tapped.
        if (it == barsOf.end()) GameLog::LogWarning("Group " + std::to_string(g->groupID) + " has no bars");
        g->Init(it == barsOf.end() ? std::vector<BarSpecial*>{} : it->second);
    }
}

void LevelSpecial::InitLevel() {
    UpdateGroups();
    InitBoard(true);
    for (auto& g : levelGroups)
        if (g) g->InitGameStart();
    countScrewInBar = static_cast<int>(screws.size());
}

float LevelSpecial::DestroyCheck() const {
    if (auto* logic = nController::GameLogic::gInstance())
        if (engine::Transform* p = logic->destroyPointSpecial.Get()) return p->Position().y;
    return DESTROY_Y_SPECIAL;
}

}  // namespace nGame::nLevel
