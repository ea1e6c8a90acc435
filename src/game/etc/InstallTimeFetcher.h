#pragma once
// The app's first-install time, in milliseconds since 1970-01-01 UTC, as the
// device reports it; 0 when it cannot be read (callers then count the app as
// installed just now).
#include <chrono>
#include <cstdint>

#include "platform/Device.h"

namespace etc {

class InstallTimeFetcher {
public:
    static int64_t GetFirstInstallTime() {
        auto t = platform::Device::FirstInstallTime();
        return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    }
};

}  // namespace etc
