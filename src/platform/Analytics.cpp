/*
 * Routes analytics calls to whichever sink is installed. Set stores the service in one
 * process-wide slot and Get hands it out. The memory sink turns each call into a record in its
 * list, while the file sink builds a JSON object that opens with the time and kind and passes it
 * to its file.
 */
#include "platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace platform {
namespace {
// The static is built on first use, so a service can be installed even during static
// initialisation.
std::shared_ptr<IAnalytics>& Current() {
    static std::shared_ptr<IAnalytics> s;
    return s;
}

int64_t NowMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
}

nlohmann::ordered_json ParamsJson(const std::vector<AnalyticsParam>& params) {
    // Starting from an object makes an event without parameters log {} rather than null. A
    // repeated name overwrites the earlier value.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& p : params) {
        if (const auto* s = std::get_if<std::string>(&p.value))
            j[p.name] = *s;
        else
            j[p.name] = std::get<double>(p.value);
    }
    return j;
}

}  // namespace

void MemoryAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    records.push_back({AnalyticsRecord::Kind::Event, name, params, {}});
}
void MemoryAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    records.push_back({AnalyticsRecord::Kind::UserProperty, name, {}, value});
}
void MemoryAnalytics::SetUserId(const std::string& id) {
    records.push_back({AnalyticsRecord::Kind::UserId, {}, {}, id});
}
std::vector<AnalyticsRecord> MemoryAnalytics::Events() const {
    std::vector<AnalyticsRecord> out;
    for (const auto& r : records)
        if (r.kind == AnalyticsRecord::Kind::Event) out.push_back(r);
    return out;
}

FileAnalytics::FileAnalytics(std::string p) : file(std::move(p), "Analytics") {}

void FileAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    nlohmann::ordered_json j;
    j["time_ms"] = NowMillis();
    j["kind"] = "event";
    j["name"] = name;
    j["params"] = ParamsJson(params);
    file.Write(j);
}

void FileAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json j;
    j["time_ms"] = NowMillis();
    j["kind"] = "user_property";
    j["name"] = name;
    j["value"] = value;
    file.Write(j);
}

void FileAnalytics::SetUserId(const std::string& id) {
    nlohmann::ordered_json j;
    j["time_ms"] = NowMillis();
    j["kind"] = "user_id";
    j["value"] = id;
    file.Write(j);
}

// Passing null uninstalls the service. The slot lets go of the old one, so a pointer taken from
// Get earlier may dangle.
void Analytics::Set(std::shared_ptr<IAnalytics> service) {
    Current() = std::move(service);
}

IAnalytics* Analytics::Get() {
    IAnalytics* service = Current().get();
    // Once set it stays set, so a service installed and removed after the warning brings no second
    // one.
    static bool warned = false;
    if (!service && !warned) {
        warned = true;
        engine::Log::Warning("Analytics: no analytics service installed; records are dropped");
    }
    return service;
}

}  // namespace platform
