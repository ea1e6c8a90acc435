#pragma once
// Screw and box colours, and screw head shapes. Screws and boxes hold both as
// plain ints; these name the values.
namespace nGame::nData {

enum class eColorType : int {
    Green = 0,
    Cyan = 1,
    Yellow = 2,
    Blue = 3,
    Lilac = 4,
    Red = 5,
    Pink = 6,
    Purple = 7,
    Orange = 8,
    Grey = 9,
};
inline constexpr int COLOR_TYPE_COUNT = 10;

// Phillips is the plain head; a Phillips box slot shows no shape icon.
enum class eScrewShape : int {
    Phillips = 0,
    Star = 1,
    Diamond = 2,
    Triangle = 3,
};
inline constexpr int SCREW_SHAPE_COUNT = 4;

const char* ColorName(int color);       // "Red", or "?" outside the enum
const char* ScrewShapeName(int shape);  // "Star", or "?"

}  // namespace nGame::nData
