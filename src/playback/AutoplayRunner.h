#pragma once
// Plays levels through the real game: it boots like the window, then acts as a
// player would, through the same pointer events the window feeds: Play on the
// home screen, the level studio's solution tapped screw by screw on a board at
// rest, a button on each popup that opens, and the close of each test ad. With no life
// left it waits for one to refill; it never buys one or watches a video for it.
// One result line per level, then a summary:
//   level: N outcome=won|lost coins=C lives=L game_time=S
//   event: NAME k=v ...   (one per live event, after each level line)
//   autoplay: won=W lost=L level=X
// A fault inside a frame, a broken play invariant, or no progress for
// HANG_SECONDS of game time fails the run (exit status 1).
#include <functional>
#include <string>

#include "engine/Clock.h"

namespace playback {

struct AutoplayOptions {
    long levels = 1;
    // Dresses the game scene's levels for drawing (the window's looks); the
    // runner itself knows nothing of drawing, so the caller passes it in.
    std::function<void()> dressGameScene;
    // A calendar of the caller's, already installed: it follows game time, and jumps
    // timePerHome seconds each time the home screen comes up (a player away between visits).
    engine::ManualCalendar* calendar = nullptr;
    double timePerHome = 0;
};

class AutoplayRunner {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr double HANG_SECONDS = 120.0;
    // After the last outcome, how long the runner lets the level end play out.
    static constexpr double SETTLE_SECONDS = 20.0;
    // A pause between a player's presses, so popups can open and animate first.
    static constexpr double PRESS_PAUSE = 0.6;
    // How long a home visit's fly-ins and queued popups are waited for before playing on.
    static constexpr double HOME_WAIT = 8.0;
    static constexpr double HOME_SETTLE = 1.5;
    // The name the player gives when an event asks for one.
    static constexpr const char* PLAYER_NAME = "Autoplay";
    // Game seconds the bot waits for a tapped screw to leave its bar before it takes the tap as refused.
    static constexpr double TAP_SETTLE = 0.5;
    // Frames in a row the board must be at rest before the bot taps, with no tween
    // running, or with tweens when they have run that much longer.
    static constexpr int REST_FRAMES = 2;
    static constexpr int REST_FRAMES_WITH_TWEENS = 90;
    // While no life is left, each frame moves the wall clock (and the run's calendar) this far,
    // so the refill countdown runs out in a few game seconds.
    static constexpr double LIFE_WAIT_STEP = 1.0;

    // Needs the data folder open; resets the runtime itself. The exit status.
    static int Run(const AutoplayOptions& options);
};

}  // namespace playback
