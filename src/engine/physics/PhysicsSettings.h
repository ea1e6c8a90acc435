#pragma once
// The physics numbers the board's rules depend on, in one place so that the
// game, the level studio and the tests all simulate the same world.
#include <cstdint>

#include "engine/Math.h"

namespace engine::PhysicsSettings {

// World units: a screw is half a unit in radius, the board about ten units
// wide. Gravity is strong so that a freed bar is off the board in about a second.
inline constexpr Vector2 GRAVITY{0.0f, -30.0f};
// Seconds of scaled time per physics step; the frame loop's fixed step is the same.
inline constexpr float FIXED_STEP = 0.02f;
inline constexpr int VELOCITY_ITERATIONS = 8;
inline constexpr int POSITION_ITERATIONS = 3;

// A bar left on one pin must settle hanging below it within about a second
// (bars of 2 to 6 units, pinned a hole from the end, take 0.9 to 1.5 s), so
// bars are heavily damped: they swing down, overshoot a little and stop.
inline constexpr float BAR_DENSITY = 1.0f;
inline constexpr float BAR_ANGULAR_DAMPING = 14.0f;
inline constexpr float BAR_LINEAR_DAMPING = 1.0f;
inline constexpr float BAR_FRICTION = 0.4f;

// Bars lie on physics layers 6 to 30 and screws on 31. None of them collide
// with each other: bars slide past each other and off the board, and the
// screws' colliders exist only for the hit test and cover checks.
inline constexpr int FIRST_BOARD_LAYER = 6;
inline constexpr int LAST_BOARD_LAYER = 31;
inline constexpr bool BOARD_LAYERS_COLLIDE = false;

}  // namespace engine::PhysicsSettings
