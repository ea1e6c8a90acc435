#pragma once
// `level-studio COMMAND [VALUES] FILE [--seed S] [--out FILE]`: the authoring
// operations over one level file, changed in place unless --out names another.
#include <optional>
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

// Whether `command` is one of the authoring commands (or "authoring", the help).
bool IsAuthoringCommand(const std::string& command);
// Returns the exit status: 0 done, 1 the operation refused or the file could
// not be written, 2 bad arguments or an unreadable level.
int RunAuthoring(const std::string& command, const std::vector<std::string>& args);

// A level file read as the game reads it, with its problems on standard error; nullopt when unreadable.
std::optional<nGame::nLevel::LevelDef> ReadLevelFile(const std::string& path);
// Writes the level (printing "wrote: PATH") and notes on standard error when the game would not load it
// yet. False, with the reason printed under `command`, when it cannot be written.
bool WriteLevelFile(const std::string& command, const std::string& path, const nGame::nLevel::LevelDef& level);

}  // namespace studio
