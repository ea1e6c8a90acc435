#pragma once
// The three clocks nothing else may bypass: the frame clock (what a frame's
// delta is), the monotonic wall clock (debounces, real waits, timers) and the
// calendar (UTC now and the local offset). Each can be replaced, so a test can
// step any of them and set any date.
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

using UtcTime = std::chrono::system_clock::time_point;

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual double Now() const = 0;  // seconds, monotonic, arbitrary origin
};

class SystemWallClock final : public IWallClock {
public:
    double Now() const override;
};

class ManualWallClock final : public IWallClock {
public:
    double Now() const override { return now; }
    void Advance(double seconds) { now += seconds; }
    void Set(double seconds) { now = seconds; }

private:
    double now = 0.0;
};

class ICalendar {
public:
    virtual ~ICalendar() = default;
    virtual UtcTime UtcNow() const = 0;
    virtual int LocalOffsetSeconds() const = 0;  // local time minus UTC
};

class SystemCalendar final : public ICalendar {
public:
    UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }
    int LocalOffsetSeconds() const override;
};

class ManualCalendar final : public ICalendar {
public:
    explicit ManualCalendar(UtcTime start = UtcTime{}) : now(start) {}
    UtcTime UtcNow() const override { return now; }
    int LocalOffsetSeconds() const override { return offset; }
    void Advance(std::chrono::milliseconds d) { now += d; }
    void AdvanceSeconds(double s) { now += std::chrono::milliseconds(static_cast<int64_t>(s * 1000.0)); }
    void Set(UtcTime t) { now = t; }
    void SetLocalOffset(int seconds) { offset = seconds; }

private:
    UtcTime now;
    int offset = 0;
};

// Supplies each frame's delta.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    virtual double NextDelta() = 0;
};

class FixedFrameClock final : public IFrameClock {
public:
    explicit FixedFrameClock(double dt) : delta(dt) {}
    double NextDelta() override { return delta; }

private:
    double delta;
};

// Measures real elapsed time between frames on the wall clock.
class WallFrameClock final : public IFrameClock {
public:
    double NextDelta() override;

private:
    double last = -1.0;
};

// Static access used by game code.
class Clock {
public:
    static UtcTime UtcNow();
    static int LocalOffsetSeconds();
    static double WallNow();
    static const IWallClock& Wall();
    // Passing nullptr restores the system clock. The caller keeps ownership.
    static void SetWallClock(IWallClock* clock);
    static void SetCalendar(ICalendar* calendar);
    static int64_t UnixSeconds(UtcTime t);
    // Seconds outside 1900..2200 are clamped to those ends: saved and remote
    // instants are outside input, the clock counts nanoseconds (it overflows
    // past 2262), and callers still add spans of days or years to the result.
    static UtcTime FromUnixSeconds(int64_t s);
    static constexpr int64_t MIN_UNIX_SECONDS = -2208988800;  // 1900-01-01T00:00:00Z
    static constexpr int64_t MAX_UNIX_SECONDS = 7258118400;   // 2200-01-01T00:00:00Z
};

}  // namespace engine
