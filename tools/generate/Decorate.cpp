#include "generate/Decorate.h"

#include "generate/BoardLayout.h"

namespace studio {

// Placeholder until the authoring operations land: one colour, boxes of three.
bool DecorateBoard(nGame::nLevel::LevelDef& level, const std::map<std::string, int>&, engine::RandomStream&,
                   std::string&) {
    int n = static_cast<int>(AllScrews(level).size());
    level.boxes.clear();
    for (int i = 0; i < n; i += 3)
        level.boxes.push_back({0, std::vector<int>(static_cast<size_t>(std::min(3, n - i)), 0)});
    return true;
}

void MatchFirstScrewToFirstBox(nGame::nLevel::LevelDef&) {}

}  // namespace studio
