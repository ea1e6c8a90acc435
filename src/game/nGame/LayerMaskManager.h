#pragma once
// Physics layers of the board: the bars of game layer L lie on physics layer
// 6 + L (game layers 0 to 24 use physics layers 6 to 30), every screw on 31.
#include <cstdint>

namespace nGame {

class LayerMaskManager {
public:
    static constexpr int BAR0_LAYER = 6;
    static constexpr int SCREW_LAYER = 31;
    static constexpr uint32_t ALLBAR_LAYER_MASK = 0x7FFFFFC0u;
    static constexpr uint32_t SCREW_LAYER_MASK = 0x80000000u;

    // The mask of every bar layer above the given game layer (0 to 23); any
    // other value yields every bar layer, the caller's own included.
    static uint32_t GetBlockLayer(int layer);
};

}  // namespace nGame
