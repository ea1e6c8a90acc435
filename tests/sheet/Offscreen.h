#pragma once
// Runs a drawing command of the studio on SDL's offscreen driver. The system's
// GL and fontconfig libraries keep allocations for the process's life, which
// the leak checker would report as ours, so it looks away meanwhile.
#include <cstdlib>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace sheettest {

inline int RunOffscreen(int (*command)(const std::vector<std::string>&), const std::vector<std::string>& args) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    int status = command(args);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return status;
}

}  // namespace sheettest
