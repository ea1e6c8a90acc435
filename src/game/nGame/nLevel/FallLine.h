#pragma once
// The heights at or below which a bar counts as fallen and leaves the board:
// one for every level, one for the special levels' own backdrop. The game
// removes bars there, and the level checks refuse a bar that starts there.
namespace nGame::nLevel::FallLine {

inline constexpr float NORMAL = -15.0f;
// Just below the saw at the foot of the special backdrop.
inline constexpr float SPECIAL = -9.0f;

constexpr float For(bool special) {
    return special ? SPECIAL : NORMAL;
}

}  // namespace nGame::nLevel::FallLine
