#pragma once
// Engine console: levelled log lines to standard error, or to a sink that a
// test or a crash reporter installs.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Replaces the output; returns the sink that was there so it can be restored.
    static Sink SetSink(Sink sink);
    // Extra listeners (the crash reporter, tests) see every line that passes the level filter.
    static int AddListener(Sink listener);
    static void RemoveListener(int id);

    template <typename... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
};

const char* ToString(LogLevel level);

}  // namespace engine
