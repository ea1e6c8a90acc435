#pragma once
// Whole-second epoch timestamps (64-bit), and the refresh step of on-screen
// countdowns: hourly while more than 90000 s remain, then every second.
#include <cstdint>

#include "engine/Routine.h"
#include "game/etc/DateTime.h"

namespace etc {

class ClockExtension {
public:
    // 1970-01-01 00:00:00, the epoch of every timestamp.
    static constexpr DateTime TimeStart{};

    // Exact seconds from TimeStart to the instant, rounded half to even.
    static int64_t ToTimeStamp(DateTime t);
    static DateTime ToDateTime(int64_t seconds);

    static constexpr float FAR_FROM_END = 90000.0f;
    static engine::WaitForSecondsRealtime GetClockUpdateTime(float timeLeft);
    // Switches the countdown's wait to 3600 s while far from the end, to 1 s otherwise.
    static void UpdateClock(engine::WaitForSecondsRealtime& wait, float timeLeft);
};

}  // namespace etc
