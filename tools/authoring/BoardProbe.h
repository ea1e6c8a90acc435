#pragma once
// Asks the game itself how each screw of a level is covered: the level is
// built headless with its real Level and Screw components, and each screw
// answers with the game's own cover test and block depth. Building needs the
// engine to itself: the runtime is reset before and after, so never probe
// while a game is in play.
#include <vector>

#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelDef.h"

namespace studio::authoring {

struct ScrewCover {
    int depth = 0;         // Screw::GetScrewLayerWithNewLogic
    bool blocked = false;  // Screw::IsBlocked
};

class BoardProbe {
public:
    // One entry per screw, in the order of CollectScrews.
    static std::vector<ScrewCover> Probe(
        const nGame::nLevel::LevelDef& level,
        const nGame::nLevel::BarShapeCatalogue& shapes = nGame::nLevel::BarShapeCatalogue::Default());
};

}  // namespace studio::authoring
