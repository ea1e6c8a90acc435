#pragma once
// Screens that exercise the drawer, for shots, drawing tests and benchmarks: "test"
// (a board with bars, screws, boxes and the holding row, and a panel with text
// in every language, a button and an input field), "sprites" (every sprite of
// the art set) and "busy" (20 layers, 120 bars and 300 screws, for benchmarks).
// Each is registered as a scene of the same name.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace app {

using ShapeOutline = std::vector<std::vector<engine::Vector2>>;

const std::vector<std::string>& TestScreenNames();
bool IsTestScreen(const std::string& name);
// A live event's screen, opened over home in a booted game.
bool IsFeatureShot(const std::string& name);
// Registers every test screen with the SceneManager (again after a runtime reset).
void RegisterTestScreens();
// The outlines of the test screens' shaped bars, by sprite key (null for others).
const ShapeOutline* TestScreenShape(const std::string& spriteKey);

}  // namespace app
