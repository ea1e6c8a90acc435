/*
 * Writes instants as fixed-layout UTC text and reads them back. Format splits an instant into a
 * day and the time within it; Parse checks the fixed positions first, then an optional fraction
 * and zone, and subtracts the zone offset to return to UTC.
 */
#include "game/etc/DateTime.h"

#include <fmt/format.h>

#include "engine/Clock.h"

namespace etc {
namespace {
using namespace std::chrono;

// Accepts plain digits only, no sign or space, and leaves `out` untouched on failure.
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}
}  // namespace

DateTime DateTimeText::UtcNow() {
    // DateTime counts whole microseconds, so anything finer is cut off.
    return time_point_cast<microseconds>(engine::Clock::UtcNow());
}

std::string DateTimeText::Format(DateTime t) {
    // Floor keeps the time of day non-negative before 1970: one microsecond before the epoch gives
    // 1969-12-31 and 23:59:59.999999, not a negative time on 1970-01-01.
    sys_days day = floor<days>(t);
    year_month_day ymd{day};
    microseconds inDay = t - day;
    int64_t us = inDay.count();
    int64_t secs = us / 1000000;
    int64_t frac = us % 1000000;
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                                   static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), secs / 3600,
                                   (secs / 60) % 60, secs % 60);
    if (frac != 0) {
        // Padding to six digits keeps the place value: 5000 µs becomes "005000", then ".005" once
        // the trailing zeros go.
        std::string f = fmt::format("{:06}", frac);
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        text += '.';
        text += f;
    }
    text += 'Z';
    return text;
}

std::optional<DateTime> DateTimeText::Parse(std::string_view s) {
    int y, mo, d, h, mi, sec;
    // The length test must come before the first direct index; the separators and digits after it
    // all lie within 19 characters.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, sec))
        return std::nullopt;
    if (y < 1 || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Rejects days the month does not have, such as 2025-02-30.
    if (!ymd.ok()) return std::nullopt;

    size_t pos = 19;
    int64_t fracUs = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        size_t start = pos;
        // The first digit is worth 100000 µs, so ".25" gives 200000 + 50000. Digits seven to nine
        // are consumed but dropped without rounding.
        int64_t scale = 100000;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            if (pos - start < 6) {
                fracUs += (s[pos] - '0') * scale;
                scale /= 10;
            }
            ++pos;
        }
        if (pos == start || pos - start > 9) return std::nullopt;
    }
    int64_t offsetSeconds = 0;
    if (pos < s.size()) {
        // A zone must end the text, so trailing characters after it are refused. The length test
        // for an offset also keeps the index of its colon in range.
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
            pos += 1;
        } else if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && s[pos + 3] == ':') {
            int oh, om;
            if (!Digits(s, pos + 1, 2, oh) || !Digits(s, pos + 4, 2, om) || oh > 23 || om > 59) return std::nullopt;
            offsetSeconds = (oh * 3600 + om * 60) * (s[pos] == '+' ? 1 : -1);
            pos += 6;
        } else {
            return std::nullopt;
        }
    }
    if (pos != s.size()) return std::nullopt;
    DateTime t = DateTime{sys_days{ymd}} + hours{h} + minutes{mi} + seconds{sec} + microseconds{fracUs};
    // The text holds local time, so the offset is subtracted: 08:30:00+02:00 has an offset of 7200
    // s and becomes 06:30:00 UTC.
    return t - seconds{offsetSeconds};
}

// Subtracts in whole microseconds before converting, so large epoch values lose no precision
// first. Negative when `b` is earlier.
double DateTimeText::SecondsBetween(DateTime a, DateTime b) {
    return static_cast<double>((b - a).count()) / 1e6;
}

}  // namespace etc
