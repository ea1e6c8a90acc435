/*
 * Routes the static Clock calls to a replaceable wall clock and calendar, held as plain pointers
 * that start at the system versions. A replacement is borrowed, so it must outlive its use or be
 * taken out with nullptr.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <ctime>

namespace engine {
namespace {
SystemWallClock gSystemWall;
SystemCalendar gSystemCalendar;
IWallClock* gWall = &gSystemWall;
ICalendar* gCalendar = &gSystemCalendar;
}  // namespace

double SystemWallClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int SystemCalendar::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

double WallFrameClock::NextDelta() {
    double now = Clock::WallNow();
    // A negative last marks the first call, which yields 0; readings of 5.0 then 5.5 yield 0 and
    // 0.5.
    double d = last < 0 ? 0.0 : now - last;
    last = now;
    return d;
}

UtcTime Clock::UtcNow() {
    return gCalendar->UtcNow();
}
int Clock::LocalOffsetSeconds() {
    return gCalendar->LocalOffsetSeconds();
}
double Clock::WallNow() {
    return gWall->Now();
}
const IWallClock& Clock::Wall() {
    return *gWall;
}
void Clock::SetWallClock(IWallClock* clock) {
    gWall = clock ? clock : &gSystemWall;
}
void Clock::SetCalendar(ICalendar* calendar) {
    gCalendar = calendar ? calendar : &gSystemCalendar;
}

// Truncates toward zero: 1.9 s gives 1 and -1.9 s gives -1.
int64_t Clock::UnixSeconds(UtcTime t) {
    using namespace std::chrono;
    return duration_cast<seconds>(t.time_since_epoch()).count();
}

UtcTime Clock::FromUnixSeconds(int64_t s) {
    return UtcTime{std::chrono::seconds(std::clamp(s, MIN_UNIX_SECONDS, MAX_UNIX_SECONDS))};
}

}  // namespace engine
