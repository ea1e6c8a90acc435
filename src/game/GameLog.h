#pragma once
// The game's logging facade. Silent on the console unless the developer panel's
// password has been accepted in this run; warnings and errors also go to the
// crash reporter as non-fatal reports whenever its collection is on, so bad
// saved data in the field is seen even with the console off.
#include <string>

class GameLog {
public:
    // False at every start, never saved; only the developer panel sets it.
    static inline bool IsEnableLog = false;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
};
