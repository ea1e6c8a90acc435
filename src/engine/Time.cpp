/*
 * Serves frame times and counters from one static state, built on first use and shared by all
 * callers; here only the time scale can be set.
 */
#include "engine/Time.h"

#include "engine/Clock.h"

namespace engine {

Time::State& Time::S() {
    static State s;
    return s;
}

float Time::DeltaTime() {
    return S().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return S().unscaledDeltaTime;
}
double Time::ScaledTime() {
    return S().time;
}
double Time::UnscaledTime() {
    return S().unscaledTime;
}
float Time::TimeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0, so -0.5 reads back as 0; there is no upper limit.
    S().timeScale = scale < 0 ? 0 : scale;
}
float Time::FixedDeltaTime() {
    return S().fixedDeltaTime;
}
float Time::MaximumDeltaTime() {
    return S().maximumDeltaTime;
}
int64_t Time::FrameCount() {
    return S().frameCount;
}
bool Time::InFixedStep() {
    return S().inFixedStep;
}
double Time::RealtimeSinceStartup() {
    return Clock::WallNow() - S().wallStart;
}

}  // namespace engine
