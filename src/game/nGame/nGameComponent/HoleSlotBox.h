#pragma once
// A shaped slot of a colour box: only a screw of that head shape enters. A
// shape other than Phillips prints its icon until a screw lands.
#include <string>

#include "game/nGame/nGameComponent/HoleSlot.h"

namespace nGame::nGameComponent {

class HoleSlotBox : public HoleSlot {
public:
    inline static const std::string BOX_TEMPLATE = "GameplayComponents/HoleSlotBox";
    // How an empty slot's shape mark is drawn: see-through and smaller than a screw head.
    static constexpr float EMPTY_MARK_ALPHA = 0.45f;
    static constexpr float EMPTY_MARK_SCALE = 0.7f;

    engine::Ref<engine::SpriteRenderer> _rendererShape;
    int shape = 0;  // eScrewShape

    void SetShape(int shapeType, int colorType);
    void InactiveHoleSlot();

    static void RegisterBoxTemplate();
};

}  // namespace nGame::nGameComponent
