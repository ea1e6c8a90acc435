/*
 * Works out UTC days and weekday sets for event schedules.
 */
#include "game/etc/EventDays.h"

namespace etc {

std::chrono::sys_days EventDays::UtcDate(DateTime t) {
    // Floor rather than truncation, so an instant before 1970 falls on its own day and not the
    // next.
    return std::chrono::floor<std::chrono::days>(t);
}

int EventDays::Weekday(std::chrono::sys_days day) {
    return static_cast<int>(std::chrono::weekday{day}.c_encoding());
}

WeekdaySet EventDays::Range(int first, int last) {
    // A bound outside 0 to 6 must be refused here, since the loop below ends only on meeting
    // `last`.
    if (first < 0 || first > 6 || last < 0 || last > 6) return 0;
    WeekdaySet set = 0;
    // The end test follows the insertion, so both ends are included and equal bounds give one day.
    // From 5 to 1 it adds days 5, 6, 0 and 1, giving 32 + 64 + 1 + 2 = 99.
    for (int d = first;; d = (d + 1) % 7) {
        set |= Only(d);
        if (d == last) break;
    }
    return set;
}

std::optional<std::chrono::sys_days> EventDays::NextDay(std::chrono::sys_days from, WeekdaySet set, bool inSet) {
    // Seven steps meet each weekday once. From a Wednesday with only Monday in the set, step 5
    // matches. An empty set, or a full one with `inSet` false, matches nothing.
    for (int step = 0; step < 7; ++step) {
        auto day = from + std::chrono::days{step};
        if (Contains(set, Weekday(day)) == inSet) return day;
    }
    return std::nullopt;
}

}  // namespace etc
