#pragma once
// Day arithmetic for the weekly live events. Every schedule counts in UTC days,
// weekdays numbered Sunday 0 to Saturday 6, so a player's time zone never moves
// an event's start or end.
#include <chrono>
#include <cstdint>
#include <optional>

#include "game/etc/DateTime.h"

namespace etc {

// A set of weekdays, bit d for weekday d.
using WeekdaySet = uint8_t;

class EventDays {
public:
    static constexpr int DAY_SECONDS = 86400;

    // The UTC calendar day of an instant.
    static std::chrono::sys_days UtcDate(DateTime t);
    // 0 (Sunday) .. 6 (Saturday) of a UTC day or instant.
    static int Weekday(std::chrono::sys_days day);
    static int UtcWeekday(DateTime t) { return Weekday(UtcDate(t)); }
    // 00:00 UTC of a day.
    static DateTime Midnight(std::chrono::sys_days day) { return DateTime{day}; }

    static constexpr WeekdaySet Only(int weekday) {
        return weekday >= 0 && weekday <= 6 ? static_cast<WeekdaySet>(1u << weekday) : WeekdaySet{0};
    }
    // The weekdays from `first` to `last`, wrapping past Saturday; a full week when last is the day before first.
    static WeekdaySet Range(int first, int last);
    static constexpr bool Contains(WeekdaySet set, int weekday) {
        return weekday >= 0 && weekday <= 6 && (set >> weekday) & 1u;
    }

    // The first day from `from` on (itself included) whose weekday is in `set` (or, with inSet false, is not);
    // none when no such day comes within a week.
    static std::optional<std::chrono::sys_days> NextDay(std::chrono::sys_days from, WeekdaySet set, bool inSet = true);
};

}  // namespace etc
