/*
 * Forwards to `LevelWriter`, passing `problem` by address and returning the writer's own result
 * unchanged.
 */
#include "generate/LevelText.h"

#include "authoring/LevelWriter.h"

namespace studio {

bool WriteLevelFile(const nGame::nLevel::LevelDef& level, const std::string& path, std::string& problem) {
    return LevelWriter::WriteFile(path, level, &problem);
}

}  // namespace studio
