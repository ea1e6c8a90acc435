#pragma once
// The "stacks" layout family: the big boards of the later levels. Planks are
// laid from the bottom layer up, each new one crossing what lies below, until
// the board's room is full and screws hide several layers deep. Because a
// plank only ever goes on top, fairness is checked once per plank, against the
// screws already below it, in its authored pose and hanging from each of its
// pins; taking a screw or a whole plank out later only removes poses, so the
// trimming at the end cannot break it.
#include <optional>

#include "engine/Random.h"
#include "game/nGame/nLevel/LevelDef.h"
#include "generate/BoardLayout.h"

namespace studio {

std::optional<nGame::nLevel::LevelDef> LayOutStacks(const LayoutRequest& request, engine::RandomStream& random);

// How a board fills its room: the share of the room's width and height its
// bars' bounding box spans, and the share of the room their union covers.
struct RoomFill {
    float width = 0, height = 0, covered = 0;
};
RoomFill FillOf(const nGame::nLevel::LevelDef& level, const BoardArea& area,
                const nGame::nLevel::BarShapeCatalogue& shapes);

}  // namespace studio
