#pragma once
// The game's instant: microseconds since 1970-01-01 UTC. Wide enough to hold the
// earliest instant the game names (0001-01-01) and to subtract it from any date
// we will meet without overflowing, which nanosecond clock ticks cannot.
//
// Saved instants are written in one invariant text form, ISO-8601 in UTC
// ("2025-03-01T08:30:00Z", with a fraction only when there is one), so a change
// of the device's language or region can never make them unreadable.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace etc {

using DateTime = std::chrono::sys_time<std::chrono::microseconds>;

// 0001-01-01 00:00:00: what an unreadable saved end time counts as (long past).
inline constexpr DateTime DATE_TIME_MIN{std::chrono::sys_days{std::chrono::year{1} / 1 / 1}};

class DateTimeText {
public:
    // The current UTC instant from the engine's calendar.
    static DateTime UtcNow();
    // "YYYY-MM-DDTHH:MM:SS[.ffffff]Z", trailing zeros of the fraction dropped.
    static std::string Format(DateTime t);
    // Reads what Format writes; also takes a space for the "T", a fraction of up to
    // nine digits, and a "Z" or "+hh:mm"/"-hh:mm" zone (no zone means UTC).
    // Anything else, or an impossible date, gives nullopt.
    static std::optional<DateTime> Parse(std::string_view text);
    // Seconds between two instants, as a double (b - a).
    static double SecondsBetween(DateTime a, DateTime b);
};

}  // namespace etc
