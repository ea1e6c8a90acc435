#pragma once
// The large board the play, level and draw benchmarks share: 20 layers of
// straight bars with two or three screws each, colours in turn, and a box of
// three slots for every three screws of a colour. Six bars a layer give 300
// screws; twelve give 600 (the second six over the first).
#include <algorithm>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"

namespace bench {

inline nGame::nLevel::LevelDef BigLevel(int barsPerLayer = 6) {
    using namespace nGame::nLevel;
    LevelDef level;
    int id = 1;
    int perColor[10] = {};
    for (int l = 0; l < 20; ++l) {
        LayerDef layer{l, l % 4, {}};
        for (int b = 0; b < barsPerLayer; ++b) {
            float x = static_cast<float>((b % 2) * 6 - 3), y = static_cast<float>((b / 2 % 3) * 3 - 3 + (l % 3));
            BarDef bar;
            bar.shape = "straight-5";
            bar.position = {x, y};
            int count = (l * barsPerLayer + b) % 2 == 0 ? 2 : 3;
            for (int s = 0; s < count; ++s) {
                ScrewDef sd;
                sd.id = id++;
                sd.position = {x - 2 + 2.0f * s, y};
                sd.color = (sd.id - 1) % 10;
                ++perColor[sd.color];
                bar.screws.push_back(sd);
            }
            layer.bars.push_back(bar);
        }
        level.layers.push_back(layer);
    }
    for (int c = 0; c < 10; ++c)
        for (int n = perColor[c]; n > 0; n -= 3)
            level.boxes.push_back({c, std::vector<int>(static_cast<size_t>(std::min(3, n)), 0)});
    return level;
}

}  // namespace bench
