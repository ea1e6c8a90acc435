#pragma once
// The heights at or below which a bar counts as fallen and leaves the board:
// one for every level, one for the special levels' own backdrop. The game
// removes bars there, and the level checks refuse a bar that starts there.
namespace nGame::nLevel::FallLine {

inline constexpr float NORMAL = -15.0f;
// Below the lowest a special level's bar can hang from any one of its pins, so
// that only a bar let go of reaches it.
inline constexpr float SPECIAL = -14.0f;

constexpr float For(bool special) {
    return special ? SPECIAL : NORMAL;
}

}  // namespace nGame::nLevel::FallLine
