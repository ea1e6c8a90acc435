#pragma once
// Reading the "events_track" records a live event sent, as "action placement points" lines.
#include <string>
#include <variant>
#include <vector>

#include "platform/Analytics.h"

namespace gametest {

inline std::string TextParam(const platform::AnalyticsRecord& r, const std::string& name) {
    for (const auto& p : r.params)
        if (p.name == name) return std::holds_alternative<std::string>(p.value) ? std::get<std::string>(p.value) : "?";
    return "";
}

// One line per events_track record of `eventName`: "action_name placement event_points".
inline std::vector<std::string> EventTracks(const platform::MemoryAnalytics& analytics, const std::string& eventName) {
    std::vector<std::string> out;
    for (const auto& e : analytics.Events())
        if (e.name == "events_track" && TextParam(e, "event_name") == eventName)
            out.push_back(TextParam(e, "action_name") + " " + TextParam(e, "placement") + " " +
                          TextParam(e, "event_points"));
    return out;
}

}  // namespace gametest
