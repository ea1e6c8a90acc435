#pragma once
// Consistency reports over a level's records, for the developer audits and the
// level studio: whether the colour boxes hold exactly the level's screws.
#include <string>

#include "game/nGame/nLevel/LevelDef.h"

namespace nGame::nLevel {

class LevelAudit {
public:
    // Bar sprite the audit flags: a shape that never drew right.
    static constexpr const char* BROKEN_SHAPE = "QuenzelShapes (89)";

    // One line "colour    name    shape    count\n" per (colour, shape) pair whose
    // screw count differs from its box slots (count = screws - slots); slots of a
    // pair without any screw are not reported. Empty when the level is consistent.
    static std::string ScrewsRemaining(const LevelDef& level);
    // Every screw of the level, bars' and groups'.
    static int ScrewCount(const LevelDef& level);
};

}  // namespace nGame::nLevel
