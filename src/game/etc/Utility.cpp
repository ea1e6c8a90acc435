/*
 * Formats durations and large numbers as short text and measures the seconds between a saved time
 * and now. The text-based methods share ParseText, which makes absent, empty and unreadable input
 * the same case, and each then picks its own fallback: zero seconds or the current time. Second
 * counts pass through RoundToInt, so an extreme gap can't overflow the int. Durations are split by
 * integer division, dropping whatever is smaller than the last unit shown.
 */
#include "game/etc/Utility.h"

#include <fmt/format.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "game/nLocalization/LocalizationController.h"

namespace etc {
namespace {
std::string L(const char* key) {
    return nLocalization::LocalizationController::GetText(key);
}

// The two-digit form of a countdown field.
std::string D2(int v) {
    // Widened before the sign is flipped, because negating the smallest int would overflow; -5
    // gives "-05".
    return v < 0 ? fmt::format("-{:02}", -static_cast<int64_t>(v)) : fmt::format("{:02}", v);
}

std::optional<DateTime> ParseText(const Text& time) {
    if (!time || time->empty()) return std::nullopt;
    return DateTimeText::Parse(*time);
}
}  // namespace

const std::array<std::string, 30>& Utility::format() {
    // Built once, on first use. Indexes 0 to 3 hold the single letters and 4 to 29 hold "aa" to
    // "az"; Convert uses index k after k + 1 divisions by 1000.
    static const std::array<std::string, 30> table = [] {
        std::array<std::string, 30> t{"K", "M", "B", "T"};
        for (int i = 0; i < 26; ++i)
            t[4 + i] = std::string("a") + static_cast<char>('a' + i);
        return t;
    }();
    return table;
}

int Utility::RoundToInt(double value) {
    // NaN fails both range comparisons below, so without this test it would reach the cast.
    if (std::isnan(value)) return std::numeric_limits<int>::min();
    double r = std::nearbyint(value);  // the default rounding mode: to nearest, halves to even
    // Both int limits are exact as doubles: 2147483647.4 rounds to the upper limit and passes,
    // while 2147483647.5 rounds to 2147483648 and is caught.
    if (r < static_cast<double>(std::numeric_limits<int>::min()) ||
        r > static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

std::string Utility::ConvertTime(int seconds) {
    // 90000 gives 1 day with 3600 seconds left, so 1 hour; minutes are dropped from a day on.
    if (seconds >= 86400) {
        int d = seconds / 86400;
        int h = (seconds % 86400) / 3600;
        return std::to_string(d) + L("UI_d") + " " + (h > 0 ? std::to_string(h) + L("UI_h") : std::string{});
    }
    int h = seconds / 3600;
    int m = (seconds % 3600) / 60;
    int s = seconds % 60;
    if (seconds < 3600) return D2(m) + ":" + D2(s);
    return D2(h) + ":" + D2(m) + ":" + D2(s);
}

// A zero in the smaller unit is left out but the space stays: 3600 gives 1 hour and a trailing
// space, 5400 gives 1 hour 30 minutes. Below a minute there is one unit and no space.
std::string Utility::ConvertTimeRewardHeart(int seconds) {
    if (seconds >= 86400) {
        int d = seconds / 86400;
        int h = (seconds % 86400) / 3600;
        return std::to_string(d) + L("UI_d") + " " + (h > 0 ? std::to_string(h) + L("UI_h") : std::string{});
    }
    if (seconds >= 3600) {
        int h = seconds / 3600;
        int m = (seconds % 3600) / 60;
        return std::to_string(h) + L("UI_h") + " " + (m > 0 ? std::to_string(m) + L("UI_m") : std::string{});
    }
    if (seconds < 60) return std::to_string(seconds) + L("UI_s");
    int m = seconds / 60;
    int s = seconds % 60;
    return std::to_string(m) + L("UI_m") + " " + (s > 0 ? std::to_string(s) + L("UI_s") : std::string{});
}

std::string Utility::ConvertTimeOld(int seconds) {
    const int d = seconds / 86400;
    const int h = (seconds % 86400) / 3600;
    const int m = (seconds % 3600) / 60;
    const int s = seconds % 60;
    if (d > 0) return std::to_string(d) + "D " + std::to_string(h) + "H";
    if (h > 0) return std::to_string(h) + "H " + std::to_string(m) + "M";
    return std::to_string(m) + "M " + std::to_string(s) + "S";
}

std::string Utility::ConvertTime2Old(int seconds) {
    const int d = seconds / 86400;
    const int h = (seconds % 86400) / 3600;
    const int m = (seconds % 3600) / 60;
    const int s = seconds % 60;
    return D2(d) + ":" + D2(h) + ":" + D2(m) + ":" + D2(s);
}

int Utility::OfflineV2(int64_t binaryDate) {
    // The low 62 bits are the ticks; the kind in the top two is ignored, the
    // time having been saved as the device's wall-clock time.
    constexpr int64_t TICKS_MASK = (int64_t{1} << 62) - 1;
    const int64_t ticks = binaryDate & TICKS_MASK;
    // Ten 100 ns ticks make one microsecond, so the division drops only the last tick digit.
    const DateTime saved = DATE_TIME_MIN + std::chrono::microseconds{ticks / 10};
    // Now is shifted to local time to match the saved wall-clock value; plain UTC would put the
    // result off by the zone offset.
    const DateTime localNow = DateTimeText::UtcNow() + std::chrono::seconds{engine::Clock::LocalOffsetSeconds()};
    return RoundToInt(DateTimeText::SecondsBetween(saved, localNow));
}

DateTime Utility::ConvertTimeStamp(int64_t milliseconds) {
    if (milliseconds == 0) return DateTimeText::UtcNow();
    return UnixTimeStampToDateTime(milliseconds);
}

DateTime Utility::UnixTimeStampToDateTime(int64_t milliseconds) {
    if (milliseconds == 0) return DateTimeText::UtcNow();
    return DateTime{std::chrono::milliseconds{milliseconds}};
}

int Utility::Offline(const Text& time) {
    auto t = ParseText(time);
    if (!t) return 0;
    return RoundToInt(DateTimeText::SecondsBetween(*t, DateTimeText::UtcNow()));
}

DateTime Utility::GetTime(const Text& time) {
    auto t = ParseText(time);
    return t ? *t : DateTimeText::UtcNow();
}

// The mirror of Offline: positive for a future time, negative once it has passed.
int Utility::CountTime(const Text& time) {
    auto t = ParseText(time);
    if (!t) return 0;
    return RoundToInt(DateTimeText::SecondsBetween(DateTimeText::UtcNow(), *t));
}

engine::Vector2 Utility::GetRandomPositionInCircle(float radius) {
    float distance = radius * engine::Random::Range(0.0f, 1.0f);
    float angle = engine::Random::Range(0.0f, 2.0f * static_cast<float>(M_PI));
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

std::string Utility::Convert(double value) {
    auto whole = [](double v) { return fmt::format("{}", static_cast<int64_t>(std::nearbyint(v))); };
    if (value < 1000.0) return whole(value);
    const auto& suffixes = format();
    double scaled = value;
    for (size_t k = 0; k < suffixes.size(); ++k) {
        scaled /= 1000.0;
        if (scaled < 1000.0 || k + 1 == suffixes.size()) {
            if (scaled < 100.0) {
                // Rounding to a tenth comes before the ".0" is stripped: 99960 scales to 99.96,
                // rounds to 100.0 and reads "100K", while 1500 keeps its tenth as "1.5K".
                double oneDecimal = std::nearbyint(scaled * 10.0) / 10.0;
                std::string text = fmt::format("{:.1f}", oneDecimal);
                if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
                return text + suffixes[k];
            }
            return whole(scaled) + suffixes[k];
        }
    }
    return whole(value);
}

}  // namespace etc
