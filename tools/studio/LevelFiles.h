#pragma once
// What the studio's level commands share: their exit statuses and the reading
// of level files and numbers from the command line.
#include <optional>
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

// Exit statuses of `solve` (documented in its --help); the other commands use the first three alike.
inline constexpr int EXIT_SOLVED = 0;
inline constexpr int EXIT_BAD_LEVEL = 1;
inline constexpr int EXIT_USAGE = 2;
inline constexpr int EXIT_UNSOLVABLE = 3;
inline constexpr int EXIT_UNKNOWN = 4;

// Reads and checks a level file with the game's loader; on failure `problems` holds one line each.
std::optional<nGame::nLevel::LevelDef> ReadLevel(const std::string& path, std::vector<std::string>& problems);
// A whole number in [low, high]; false for anything else.
bool ParseWhole(const std::string& text, long low, long high, long& out);
// "level 12.json" is level 12; any other name 0 (unknown).
int LevelNumberFromPath(const std::string& path);

}  // namespace studio
