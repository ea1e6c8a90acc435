#pragma once
// Reads level file text (format version 1, docs/level-format.md) into a
// LevelDef, then validates it. Every problem is reported, each with the file
// name and the field; a level comes back only when there is none. Any input is
// safe: the reader never throws, never recurses on the input's nesting and
// refuses oversized or deeply nested text before parsing it.
#include <optional>
#include <string>
#include <string_view>

#include "game/nGame/nLevel/BarShapeCatalogue.h"
#include "game/nGame/nLevel/LevelDef.h"
#include "game/nGame/nLevel/LevelProblem.h"

namespace nGame::nLevel {

struct LevelReadResult {
    std::optional<LevelDef> level;  // set only when `problems` is empty
    LevelProblems problems;
    bool Ok() const { return level.has_value() && problems.empty(); }
};

class LevelReader {
public:
    static constexpr int MAX_NESTING = 16;

    // `wholeLevel` false reads every field as strictly but skips the checks of
    // the level as a whole (and allows an empty box list): the level studio
    // edits levels that are not finished yet.
    static LevelReadResult Read(std::string_view text, const std::string& fileName, const BarShapeCatalogue& shapes,
                                bool wholeLevel = true);
};

}  // namespace nGame::nLevel
