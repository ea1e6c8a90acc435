/*
 * Turns colour and screw shape numbers into readable names, with a range check before each table
 * lookup.
 */
#include "game/nGame/nData/ColorTypes.h"

namespace nGame::nData {

const char* ColorName(int color) {
    // Indexed by enum value, so the order here must follow eColorType exactly.
    static const char* const NAMES[COLOR_TYPE_COUNT] = {"Green", "Cyan", "Yellow", "Blue",   "Lilac",
                                                        "Red",   "Pink", "Purple", "Orange", "Grey"};
    return color >= 0 && color < COLOR_TYPE_COUNT ? NAMES[color] : "?";
}

const char* ScrewShapeName(int shape) {
    static const char* const NAMES[SCREW_SHAPE_COUNT] = {"Phillips", "Star", "Diamond", "Triangle"};
    return shape >= 0 && shape < SCREW_SHAPE_COUNT ? NAMES[shape] : "?";
}

}  // namespace nGame::nData
