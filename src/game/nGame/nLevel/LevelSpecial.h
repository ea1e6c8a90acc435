#pragma once
// The root of a special level: a level whose bars are pinned by groups, whose
// fallen bars go at the special board's own height, and which shows its banner
// and backdrop.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/nGame/nLevel/FallLine.h"
#include "game/nGame/nLevel/Level.h"

namespace nGame::nLevel {

class LevelGroup;

class LevelSpecial : public Level {
public:
    // The removal height when the scene gives the play controller no special point.
    static constexpr float DESTROY_Y_SPECIAL = FallLine::SPECIAL;

    std::string Banner;  // sprite key of the offer popup's banner
    int backgroundIdx = -1;
    std::vector<engine::Ref<LevelGroup>> levelGroups;

    void InitLevel() override;
    float DestroyCheck() const override;
    // Collects the groups and hands each the bars that carry its id.
    void UpdateGroups();
};

}  // namespace nGame::nLevel
