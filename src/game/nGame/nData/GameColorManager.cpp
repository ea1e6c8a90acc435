/*
 * Holds one constant ColorData per colour and picks it with a switch. The references handed out
 * point at these constants, so callers may keep them.
 */
#include "game/nGame/nData/GameColorManager.h"

#include <stdexcept>

namespace nGame::nData {

namespace {
// Gives all four parts the same tint.
constexpr ColorData Same(engine::Color c) {
    return {c, c, c, c};
}
// The one entry whose parts differ: its screw has blue 0.5 where the other three have 0.165.
const ColorData lightGreen{
    {0.165f, 1, 0.165f, 1}, {0.165f, 1, 0.165f, 1}, {0.165f, 1, 0.5f, 1}, {0.165f, 1, 0.165f, 1}};
const ColorData blue = Same({0.5f, 0.5f, 1, 1});
const ColorData yellow = Same({1, 1, 0.5f, 1});
const ColorData cyan = Same({0.5f, 1, 1, 1});
const ColorData lilac = Same({1, 0.5f, 1, 1});
const ColorData red = Same({1, 0.5f, 0.5f, 1});
const ColorData pink = Same({1, 0.2f, 1, 1});
const ColorData purple = Same({0.5f, 0.2f, 1, 1});
const ColorData orange = Same({1, 0.8f, 0.6f, 1});
const ColorData gray = Same({0.5f, 0.5f, 0.5f, 1});
}  // namespace

const ColorData& GameColorManager::GetColorConfig(eColorType colorType) {
    switch (colorType) {
        case eColorType::Green:
            return lightGreen;
        case eColorType::Cyan:
            return cyan;
        case eColorType::Yellow:
            return yellow;
        case eColorType::Blue:
            return blue;
        case eColorType::Lilac:
            return lilac;
        case eColorType::Red:
            return red;
        case eColorType::Pink:
            return pink;
        case eColorType::Purple:
            return purple;
        case eColorType::Orange:
            return orange;
        case eColorType::Grey:
            return gray;
    }
    // Reached only by a number cast to eColorType from outside the enum. With no default case
    // above, compilers can warn when a new colour lacks its case.
    throw std::out_of_range("colorType");
}

}  // namespace nGame::nData
