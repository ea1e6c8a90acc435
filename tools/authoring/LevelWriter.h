#pragma once
// Writes a LevelDef as level file text (format version 1), the counterpart of
// LevelReader: reading what it writes gives the same records back, and
// writing those again gives the same text. Defaults are left out, screws and
// boxes sit one per line, so a level reads well and diffs small.
#include <string>

#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

class LevelWriter {
public:
    static std::string Write(const nGame::nLevel::LevelDef& level);
    // Writes beside the target and renames over it, so a failed write never
    // leaves half a level. False with `error` set when it cannot.
    static bool WriteFile(const std::string& path, const nGame::nLevel::LevelDef& level, std::string* error);
};

}  // namespace studio
