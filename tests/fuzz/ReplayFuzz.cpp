// libFuzzer target over the replay reader: any text is a replay the runner
// would play or one it refuses with a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "playback/ReplayRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    bool ok =
        playback::ReplayRunner::CheckReplayText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (ok != error.empty()) __builtin_trap();
    return 0;
}
