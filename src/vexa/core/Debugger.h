#pragma once
// The SDK's logger. Lines go into the engine's log, filtered by the level of
// the VexaSetting asset (Info when there is none); a tagged line reads
// "[tag] message". AdDebugger is the ad layer's logger, tagged "Ads".
#include <optional>
#include <string_view>

namespace Vexa {

// A higher level lets more through.
enum class ELogLevel { Error = 0, Warning = 1, Info = 2, Silly = 3 };

class Debugger {
public:
    using Tag = std::optional<std::string_view>;

    static void LogError(std::string_view message, Tag tag = std::nullopt);
    static void LogWarning(std::string_view message, Tag tag = std::nullopt);
    static void LogInfo(std::string_view message, Tag tag = std::nullopt);
    // Written at the engine's info level, only when the level is Silly.
    static void LogSilly(std::string_view message, Tag tag = std::nullopt);

    // Looked up on every call, so a changed settings asset takes effect at once.
    static ELogLevel LogLevel();
};

class AdDebugger {
public:
    static constexpr const char* DEBUG_TAG = "Ads";

    static void Log(std::string_view message);  // at Info
    static void LogError(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogSilly(std::string_view message);
};

}  // namespace Vexa
