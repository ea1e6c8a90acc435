#pragma once
// The shipped level with the most screws (the last levels' biggest board), for
// the benchmarks that measure the solver and play on it. Ties go to the file
// name first in order, so a run always takes the same level.
#include <filesystem>
#include <string>

#include "game/nGame/nLevel/LevelDef.h"
#include "game/nGame/nLevel/LevelLoader.h"

namespace bench {

struct ShippedLevel {
    nGame::nLevel::LevelDef level;
    std::string name;
    size_t screws = 0;
};

inline ShippedLevel LargestShippedLevel() {
    ShippedLevel best;
    for (const auto& e : std::filesystem::directory_iterator(SHIPPED_LEVELS)) {
        auto read = nGame::nLevel::LevelLoader::LoadFile(e.path().string());
        if (!read.Ok() || read.level->isSpecial) continue;
        size_t n = 0;
        for (const auto& layer : read.level->layers)
            for (const auto& bar : layer.bars)
                n += bar.screws.size();
        const std::string name = e.path().filename().string();
        if (n > best.screws || (n == best.screws && name < best.name)) best = {*read.level, name, n};
    }
    return best;
}

}  // namespace bench
