#pragma once
// Writes a generated level to its file through the studio's level writer.
#include <string>

#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

bool WriteLevelFile(const nGame::nLevel::LevelDef& level, const std::string& path, std::string& problem);

}  // namespace studio
