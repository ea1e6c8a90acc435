#pragma once
// Countdown and duration texts, conversions between saved time texts or epoch
// milliseconds and instants, and a random point in a circle. Every rounding here
// is half to even of the exact value; a result too large for an int is the
// smallest int, explicitly, never undefined behaviour.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "game/etc/DateTime.h"

namespace etc {

// A saved text that may be absent (JSON null).
using Text = std::optional<std::string>;

class Utility {
public:
    // Number suffixes of Convert: "K", "M", "B", "T", then "aa" to "az".
    static const std::array<std::string, 30>& format();

    // The countdown text of every event timer: "2d 5h" style from a day on
    // (the hours only when above 0, a trailing space otherwise), "mm:ss" under an
    // hour, "hh:mm:ss" otherwise. Unit texts are localized ("UI_d", "UI_h").
    static std::string ConvertTime(int seconds);
    static std::string ConvertTime2(int seconds) { return ConvertTime(seconds); }
    // The duration of an unlimited-lives reward, at most two units.
    static std::string ConvertTimeRewardHeart(int seconds);
    // 0 gives now; otherwise 1970-01-01 UTC plus that many milliseconds.
    static DateTime ConvertTimeStamp(int64_t milliseconds);
    // Whole seconds since the time text; 0 for an empty or unreadable text.
    static int Offline(const Text& time);
    // The instant of a time text; now for an empty or unreadable one.
    static DateTime GetTime(const Text& time);
    // Whole seconds from now until the time text; 0 for an empty or unreadable one.
    static int CountTime(const Text& time);
    // Distance not square-rooted, so points gather near the centre.
    static engine::Vector2 GetRandomPositionInCircle(float radius);
    // The older countdown texts, kept for screens that still name them: "2D 5H"
    // from a day on, "3H 20M" from an hour, "4M 5S" below; and the four-part
    // "dd:hh:mm:ss".
    static std::string ConvertTimeOld(int seconds);
    static std::string ConvertTime2Old(int seconds);
    // Whole seconds since a time saved in the platform's 64-bit date encoding
    // (two kind bits over 100 ns ticks since 0001-01-01), read as local time.
    static int OfflineV2(int64_t binaryDate);
    // 999 -> "999", 1500 -> "1.5K", 123456 -> "123K".
    static std::string Convert(double value);

    // Half-to-even rounding to int; NaN or out of range gives the smallest int.
    static int RoundToInt(double value);

private:
    static DateTime UnixTimeStampToDateTime(int64_t milliseconds);
};

}  // namespace etc
