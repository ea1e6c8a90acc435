#pragma once
// Level choice as play reaches it: whether the level in play is a special
// level, and the board object the hammer shakes. The level loader sets both
// when it places a level; the level tables come later.
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace nGame::nController {

class LevelManager {
public:
    // -1: the level in play.
    static bool IsSpecialLevel(int level = -1) {
        (void)level;
        return isSpecialInPlay;
    }
    static inline bool isSpecialInPlay = false;
    static inline engine::Ref<engine::Transform> board;
};

}  // namespace nGame::nController
