/*
 * Converts between instants and whole epoch seconds, and picks how long a countdown waits between
 * refreshes.
 */
#include "game/etc/ClockExtension.h"

#include <limits>

namespace etc {

int64_t ClockExtension::ToTimeStamp(DateTime t) {
    constexpr int64_t US = 1000000;
    int64_t us = (t - TimeStart).count();
    int64_t q = us / US;
    int64_t r = us % US;
    // Division truncates toward zero, so the remainder is made non-negative before rounding. For
    // -1.5 s, q = -1 and r = -500000 become q = -2 and r = 500000; that tie stays at the even -2.
    // Likewise 2.5 s gives 2 and 3.5 s gives 4.
    if (r < 0) {  // floor division
        r += US;
        q -= 1;
    }
    if (r * 2 > US || (r * 2 == US && (q & 1) != 0)) q += 1;
    return q;
}

DateTime ClockExtension::ToDateTime(int64_t seconds) {
    // Keep the microsecond count inside its range rather than overflow.
    constexpr int64_t LIMIT = std::numeric_limits<int64_t>::max() / 1000000;
    if (seconds > LIMIT) seconds = LIMIT;
    if (seconds < -LIMIT) seconds = -LIMIT;
    return TimeStart + std::chrono::seconds{seconds};
}

engine::WaitForSecondsRealtime ClockExtension::GetClockUpdateTime(float timeLeft) {
    // The threshold is 25 hours, so an hourly wait started just above it still ends with more than
    // a day left. Exactly 90000 s already gives the one-second step.
    return {timeLeft > FAR_FROM_END ? 3600.0f : 1.0f};
}

// Assigns only when the step changes, so it can be called at each refresh without disturbing a
// wait that is already right.
void ClockExtension::UpdateClock(engine::WaitForSecondsRealtime& wait, float timeLeft) {
    if (timeLeft > FAR_FROM_END) {
        if (wait.seconds != 3600.0f) wait = {3600.0f};
    } else if (wait.seconds != 1.0f) {
        wait = {1.0f};
    }
}

}  // namespace etc
