/*
 * Turns a level into plain text reports by tallying its screws. The colour and shape report sets
 * screws against box slots, and the depth report groups the entries of a board probe. SetLevel
 * bundles the reports, and the functions here only read the level.
 */
#include "authoring/AuthoringReports.h"

#include <map>

#include "authoring/BoardProbe.h"
#include "game/nGame/nData/ColorTypes.h"

namespace studio::authoring {

std::string TotalScrews(const LevelDef& level) {
    return std::to_string(CollectScrews(level).size());
}

std::string UpdateScrewsRemaining(const LevelDef& level) {
    // Pairs in the order their first screw appears, like the editor's dictionary.
    std::vector<std::pair<std::pair<int, int>, int>> counts;
    // The pointer goes into counts, so it must be used before the next push_back.
    auto find = [&](int color, int shape) -> int* {
        for (auto& [key, n] : counts)
            if (key == std::pair{color, shape}) return &n;
        return nullptr;
    };
    for (const ScrewDef* s : CollectScrews(level)) {
        if (int* n = find(s->color, s->shape))
            ++*n;
        else
            counts.push_back({{s->color, s->shape}, 1});
    }
    // A box's screwId is matched against screw colours. Three screws and six matching slots leave
    // -3, which is printed too; slots for a pair that no screw has are skipped, since only pairs
    // seen on screws are tallied.
    for (const auto& box : level.boxes)
        for (int shape : box.shapes)
            if (int* n = find(box.screwId, shape)) --*n;
    std::string out;
    for (const auto& [key, n] : counts)
        if (n != 0)
            out += std::to_string(key.first) + "    " + nGame::nData::ColorName(key.first) + "    " +
                   nGame::nData::ScrewShapeName(key.second) + "    " + std::to_string(n) + "\n";
    return out;
}

std::string UpdateScrewsBlockData(const LevelDef& level) {
    std::map<int, int> perDepth;
    for (const ScrewCover& c : BoardProbe::Probe(level))
        ++perDepth[c.depth];
    std::string out;
    // Depths outside 0 to 99 are tallied but not printed.
    for (int depth = 0; depth < 100; ++depth)
        if (auto it = perDepth.find(depth); it != perDepth.end())
            out += std::to_string(depth) + "    " + std::to_string(it->second) + "\n";
    return out;
}

bool IsScrewsRemaining(const LevelDef& level) {
    return !GetScrewsRemaining(level).empty();
}

std::string GetScrewsRemaining(const LevelDef& level) {
    return UpdateScrewsRemaining(level);
}

LevelReport SetLevel(const LevelDef& level) {
    return {TotalScrews(level), UpdateScrewsRemaining(level), UpdateScrewsBlockData(level)};
}

}  // namespace studio::authoring
