#pragma once
// The library's log. Its lines go to a sink the game installs (its own log,
// silent unless the developer panel is open); until then the engine console.
#include <string>

#include "engine/Log.h"

namespace lib::qvm {

class L {
public:
    static inline bool EnableLog = true;

    // The library's chatty line, in green, while EnableLog is on.
    static void Log(const std::string& message);
    // A plain line through the sink (what the library's components report).
    static void Write(const std::string& message, engine::LogLevel level = engine::LogLevel::Info);

    using Sink = void (*)(engine::LogLevel level, const std::string& message);
    // nullptr restores the engine console.
    static void SetSink(Sink sink);
};

}  // namespace lib::qvm
