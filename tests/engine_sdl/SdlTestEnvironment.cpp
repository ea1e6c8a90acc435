// Drawing tests run with no display and no sound card.
#include <cstdlib>

// The system's GL, EGL and fontconfig libraries keep allocations for the
// process's life, which the leak checker reports as ours; every other
// sanitizer check stays on for these tests.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {
struct SdlTestEnvironment {
    SdlTestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} gEnvironment;
}  // namespace
