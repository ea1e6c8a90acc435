#pragma once
// One frame of a named screen drawn offscreen to a PNG: what
// `screwgame-headless --shot` does.
#include <functional>
#include <string>

namespace app {

struct ShotOptions {
    std::string file;
    std::string screen = "test";  // "boot": the game itself, booted on the installed services, after `frames`
    std::string level;            // a level file: its board is drawn instead of a screen
    int width = 1080, height = 1920;
    long frames = 2;       // frames run before drawing, so Start and layout have happened
    double after = 0;      // then this many seconds of game time, at 60 frames a second
    std::string language;  // one of the game's languages, as the player chose it; empty: as saved
    // When set, asked about the staged screen (its size in pixels) instead of drawing it; its
    // answer is the run's status.
    std::function<int(int width, int height)> inspect;
};

// "WxH" with both sides from 16 to 8192.
bool ParseShotSize(const std::string& text, int& width, int& height);
// 0 on success, 1 when nothing could be drawn or saved, 2 for a level file that can't be read
// (with a message on standard error).
int RunShot(const ShotOptions& options);

}  // namespace app
