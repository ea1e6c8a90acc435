#pragma once
// One thing wrong with a level file: which file, which field (a path such as
// "layers[0].bars[2].screws[1].color"), and what is wrong with it.
#include <string>
#include <vector>

namespace nGame::nLevel {

struct LevelProblem {
    std::string file;
    std::string field;  // empty: the file as a whole
    std::string message;
    std::string ToString() const { return file + ": " + (field.empty() ? "" : field + ": ") + message; }
};

using LevelProblems = std::vector<LevelProblem>;

}  // namespace nGame::nLevel
