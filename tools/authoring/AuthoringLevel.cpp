/*
 * Flattens a level's nested layers, bars and groups into lists that the placement and report code
 * can index or draw from. The lists hold pointers into the level itself, so an edit through them
 * changes the level, and they stay valid only while its layer, bar, group and screw vectors are
 * not resized or replaced.
 */
#include "authoring/AuthoringLevel.h"

#include <algorithm>
#include <numeric>

namespace studio::authoring {

namespace {

// A template so that the const and the mutable overload share one walk and cannot drift apart in
// order.
template <typename L, typename S>
void Collect(L& level, std::vector<S*>& out) {
    for (auto& layer : level.layers)
        for (auto& bar : layer.bars)
            for (auto& s : bar.screws)
                out.push_back(&s);
    for (auto& group : level.groups)
        for (auto& s : group.screws)
            out.push_back(&s);
}

}  // namespace

std::vector<ScrewDef*> CollectScrews(LevelDef& level) {
    std::vector<ScrewDef*> out;
    Collect(level, out);
    return out;
}

std::vector<const ScrewDef*> CollectScrews(const LevelDef& level) {
    std::vector<const ScrewDef*> out;
    Collect(level, out);
    return out;
}

std::vector<std::vector<ScrewDef*>> ScrewsByLayer(LevelDef& level) {
    std::vector<std::vector<ScrewDef*>> out(level.layers.size());
    for (size_t i = 0; i < level.layers.size(); ++i)
        for (auto& bar : level.layers[i].bars)
            for (auto& s : bar.screws)
                out[i].push_back(&s);
    for (auto& group : level.groups)
        for (auto& s : group.screws)
            for (size_t i = 0; i < level.layers.size(); ++i)
                if (level.layers[i].layerOrder == s.layer) {
                    // A group screw whose layer number matches no layer order lands in no list.
                    out[i].push_back(&s);
                    break;
                }
    return out;
}

std::vector<int> LayersHighestFirst(const LevelDef& level) {
    std::vector<int> order(level.layers.size());
    std::iota(order.begin(), order.end(), 0);
    // Orders 2, 5, 5 give indexes 1, 2, 0: the stable sort keeps index 1 ahead of 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return level.layers[a].layerOrder > level.layers[b].layerOrder; });
    return order;
}

}  // namespace studio::authoring
