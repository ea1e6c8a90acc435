#pragma once
// The solve, validate, replay and verify commands of level-studio, and the
// file handling they share. Each Run* takes the arguments after the command
// name and returns the process's exit status.
#include <optional>
#include <string>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"

namespace studio {

// Exit statuses of `solve` (documented in its --help).
inline constexpr int EXIT_SOLVED = 0;
inline constexpr int EXIT_BAD_LEVEL = 1;
inline constexpr int EXIT_USAGE = 2;
inline constexpr int EXIT_UNSOLVABLE = 3;
inline constexpr int EXIT_UNKNOWN = 4;

int RunSolve(const std::vector<std::string>& args);
int RunValidate(const std::vector<std::string>& args);
int RunReplay(const std::vector<std::string>& args);
int RunVerify(const std::vector<std::string>& args);

// Reads and checks a level file with the game's loader; on failure `problems` holds one line each.
std::optional<nGame::nLevel::LevelDef> ReadLevel(const std::string& path, std::vector<std::string>& problems);
// A whole number in [low, high]; false for anything else.
bool ParseWhole(const std::string& text, long low, long high, long& out);
// "level 12.json" is level 12; any other name 0 (unknown).
int LevelNumberFromPath(const std::string& path);

}  // namespace studio
