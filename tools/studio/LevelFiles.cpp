/*
 * Loads levels through the game's loader and parses numbers from text and file names, signalling
 * failure by nullopt, false or 0.
 */
#include "studio/LevelFiles.h"

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "game/nGame/nLevel/LevelLoader.h"

namespace studio {

std::optional<nGame::nLevel::LevelDef> ReadLevel(const std::string& path, std::vector<std::string>& problems) {
    auto read = nGame::nLevel::LevelLoader::LoadFile(path);
    if (read.Ok()) return std::move(read.level);
    for (const auto& p : read.problems)
        problems.push_back(p.ToString());
    // Ensures a failure leaves at least one line, even when the loader names no problem.
    if (problems.empty()) problems.push_back(path + ": cannot be read");
    return std::nullopt;
}

int LevelNumberFromPath(const std::string& path) {
    // Six digits at most keep atoi within int; "level 007.json" gives 7.
    static const std::regex name(R"(level (\d{1,6})\.json)");
    std::smatch m;
    std::string file = std::filesystem::path(path).filename().string();
    return std::regex_match(file, m, name) ? std::atoi(m[1].str().c_str()) : 0;
}

bool ParseWhole(const std::string& text, long low, long high, long& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Empty text also leaves end at the terminator, hence its own test; "12x" stops at x and
    // fails.
    if (text.empty() || !end || *end != '\0' || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace studio
