#pragma once
// A diagnostic: the current time as a public world-time service reports it,
// fetched once on request (the developer panel's row, or the headless
// runner's --world-time) and only logged; nothing in the game uses it. The
// service's address is the setting "world_time_url", empty (off) by default.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/etc/DateTime.h"
#include "platform/Http.h"

namespace etc {

class TimeManager {
public:
    static constexpr const char* URL_SETTING = "world_time_url";
    static constexpr double TIMEOUT_SECONDS = 10;
    static constexpr size_t MAX_REPLY_BYTES = 16 * 1024;

    // The service's answer: a JSON object holding a date-time text.
    struct TimeData {
        std::string datetime;
    };

    static void DeclareSettings();
    // The date-time of a reply; nothing, with `error` saying why, for a failed or unreadable one.
    static std::optional<DateTime> ReadReply(const platform::HttpResponse& reply, std::string& error);
    // The line logged for a reply ("Current time (from internet): ..." or "Error fetching internet time: ...").
    static std::string LogLineFor(const platform::HttpResponse& reply);

    // Fetches and logs once; `done` (on the main thread) gets the logged line. False, with
    // nothing fetched, while the setting is empty; an address that is neither https nor
    // http to this machine is refused and logged.
    static bool GetInternetTime(std::function<void(const std::string&)> done = {});
    // The same, blocking; for the headless runner and tests. Nothing while the setting is empty.
    static std::optional<std::string> GetInternetTimeBlocking(double timeoutSeconds = TIMEOUT_SECONDS);
};

void from_json(const nlohmann::ordered_json& j, TimeManager::TimeData& d);

}  // namespace etc
