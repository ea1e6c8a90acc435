#pragma once
// Frame time as game code reads it. Scaled time stops when the time scale is 0;
// unscaled time keeps going. The runtime advances both once per frame.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double ScaledTime();    // seconds of scaled time since start
    static double UnscaledTime();  // seconds of unscaled time since start
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static float MaximumDeltaTime();
    static int64_t FrameCount();
    static bool InFixedStep();
    // The wall clock, in seconds since the runtime started.
    static double RealtimeSinceStartup();

private:
    friend class Runtime;
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0;
        double time = 0, unscaledTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        int64_t frameCount = 0;
        bool inFixedStep = false;
        double wallStart = 0;
    };
    static State& S();
};

}  // namespace engine
