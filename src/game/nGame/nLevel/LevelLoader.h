#pragma once
// Finds a level file and reads it: by key from assets/levels/ ("level 12" is
// "level 12.json"), or by path for the level studio and the tests. Oversized
// or unreadable files are refused with a problem, never read whole.
#include <string>

#include "game/nGame/nLevel/LevelReader.h"

namespace nGame::nLevel {

class LevelLoader {
public:
    static std::string FileNameForKey(const std::string& key) { return key + ".json"; }
    static LevelReadResult LoadKey(const std::string& key,
                                   const BarShapeCatalogue& shapes = BarShapeCatalogue::Default());
    static LevelReadResult LoadFile(const std::string& path,
                                    const BarShapeCatalogue& shapes = BarShapeCatalogue::Default());
};

}  // namespace nGame::nLevel
