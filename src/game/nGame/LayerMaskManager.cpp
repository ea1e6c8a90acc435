#include "game/nGame/LayerMaskManager.h"

namespace nGame {

uint32_t LayerMaskManager::GetBlockLayer(int layer) {
    if (layer < 0 || layer > 23) return ALLBAR_LAYER_MASK;
    // Bits (layer + 7) to 30: the bar layers above 6 + layer.
    return ALLBAR_LAYER_MASK & ~((1u << (layer + BAR0_LAYER + 1)) - 1u);
}

}  // namespace nGame
