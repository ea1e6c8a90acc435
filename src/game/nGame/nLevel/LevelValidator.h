#pragma once
// The checks that need the whole level: ids and cross-references, blocker
// combinations, screws against box slots per colour and shape, screws inside
// their bars, bar shapes in the catalogue, and the groups of special levels.
#include <string>

#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelDef.h"
#include "game/nGame/nLevel/LevelProblem.h"

namespace nGame::nLevel {

class LevelValidator {
public:
    // Appends every problem found to `out`.
    static void Validate(const LevelDef& level, const std::string& fileName, const BarShapeCatalogue& shapes,
                         LevelProblems& out);

    // Whether the world point lies on the bar's collider as the level builds it
    // (polygon parts of its shape, or the box of its drawn size).
    static bool BarContains(const BarDef& bar, const BarShape* shape, engine::Vector2 world);
    // The bar's drawn size: a rectangle bar's GetSize, or its shape's bounds.
    static engine::Vector2 DrawnSize(const BarDef& bar, const BarShape* shape);
};

}  // namespace nGame::nLevel
