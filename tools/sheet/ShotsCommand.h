#pragma once
// `level-studio shots --out DIR [--from N] [--count K] [--size WxH]`: pictures
// of levels N to N+K-1 (default 1 and 50) as the game plays them, each taken
// 0.8 s of game time after the level loads, the board alone on a transparent
// background, saved as DIR/<level number>.png. It runs the game in a fresh
// temporary data folder with special levels kept out of the way, so a
// developer's own progress is never touched.
#include <string>
#include <vector>

namespace studio {

// 0 when every picture was saved; 1 when the game or a save failed; 2 for bad arguments.
int RunShots(const std::vector<std::string>& args);

}  // namespace studio
