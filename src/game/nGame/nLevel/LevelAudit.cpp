/*
 * Tallies a level's screws against the slots of its colour boxes by walking the parsed records
 * alone, so it needs no object tree. Both reports share one walk, which visits the screws of bars
 * first and those of groups after them.
 */
#include "game/nGame/nLevel/LevelAudit.h"

#include <map>
#include <utility>

#include "game/nGame/nData/ColorTypes.h"

namespace nGame::nLevel {

namespace {

template <typename F>
void ForEachScrew(const LevelDef& level, F f) {
    for (const LayerDef& layer : level.layers)
        for (const BarDef& bar : layer.bars)
            for (const ScrewDef& s : bar.screws)
                f(s);
    for (const LevelGroupDef& group : level.groups)
        for (const ScrewDef& s : group.screws)
            f(s);
}

}  // namespace

std::string LevelAudit::ScrewsRemaining(const LevelDef& level) {
    std::map<std::pair<int, int>, int> count;
    ForEachScrew(level, [&](const ScrewDef& s) { ++count[{s.color, s.shape}]; });
    // Slots are taken off the screw counts, so the balance can go below zero: three screws of a
    // pair against four slots of it leave -1, which is reported like a surplus.
    for (const ScrewBoxData& box : level.boxes)
        for (int shape : box.shapes)
            if (auto it = count.find({box.screwId, shape}); it != count.end()) --it->second;
    std::string out;
    for (const auto& [pair, n] : count) {
        if (n == 0) continue;
        out += std::to_string(pair.first) + "    " + nData::ColorName(pair.first) + "    " +
               nData::ScrewShapeName(pair.second) + "    " + std::to_string(n) + "\n";
    }
    return out;
}

int LevelAudit::ScrewCount(const LevelDef& level) {
    int n = 0;
    ForEachScrew(level, [&](const ScrewDef&) { ++n; });
    return n;
}

}  // namespace nGame::nLevel
