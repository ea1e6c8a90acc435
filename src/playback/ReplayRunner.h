#pragma once
// Plays a replay on a level in the headless game and reports how it ended.
// A replay is JSON: {"level": key, "seed": n, "steps": [...]}, each step one of
//   {"screw": id}                    wait until the board is at rest and nothing
//                                    travels, then tap that screw where it is now
//   {"t": s, "x": wx, "y": wy}       tap a world position at game time s
//   {"booster": B [, "t": s] [, "x": wx, "y": wy]}   B one of "hammer" (then the
//                                    tap at x, y), "drill", "magnet", "extra_box";
//                                    without "t" it waits for rest like a screw step
// Prints "outcome: won", "outcome: lost reason=R" or "outcome: unfinished" (the
// steps ran out and nothing moved for 30 game seconds), then "game_time: S" and
// "board_hash: H", the fingerprint of the board where the run ended.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/nGame/nLevel/LevelDef.h"

namespace playback {

struct ReplayResult {
    int exitCode = 0;  // 0 ran, 1 failed run (fault, hang, broken invariant, mismatch), 2 bad input
};

// How a run ended, for callers that print their own lines.
struct ReplaySummary {
    int exitCode = 0;     // as ReplayResult
    std::string outcome;  // "won", "lost" or "unfinished"
    int loseReason = 0;
    double gameTime = 0;
    std::string boardHash;  // PlayChecks::BoardHash when the run ended
    std::string failure;    // a fault, a broken invariant, a mismatch or a hang; empty when none
};

class ReplayRunner {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr double IDLE_SECONDS = 30.0;
    // A step that waits this long for rest, or a run this long, is a hang.
    static constexpr double STEP_WAIT_LIMIT = 120.0;
    static constexpr double RUN_LIMIT = 7200.0;

    // Needs the runtime reset and the saved state open; prints the result lines.
    static ReplayResult Run(const std::string& levelPath, const std::string& replayPath);
    // Whether `text` is a well-formed replay (the checks Run makes before playing);
    // the reason in `error` when it is not. Prints nothing.
    static bool CheckReplayText(std::string_view text, std::string* error = nullptr);
    // The same run for screw steps on a level already read, printing nothing (the level studio's replay).
    static ReplaySummary PlayScrews(const nGame::nLevel::LevelDef& level, const std::string& key, uint32_t seed,
                                    const std::vector<int>& screws);
};

}  // namespace playback
