/*
 * Reports starts, events and ad revenue to the installed sink, and answers where the install came
 * from. The memory sink keeps one record per call; the file sink builds a JSON object that opens
 * with time and kind and passes it to its file. Both ignore the log level and reduce the app token
 * to whether one was given. Both also inherit RequestAttribution, which reads the two settings
 * that DeclareAttributionSettings registers.
 */
#include "platform/Attribution.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"

namespace platform {
namespace {
std::shared_ptr<IAttribution>& Current() {
    static std::shared_ptr<IAttribution> s;
    return s;
}

nlohmann::ordered_json Line(const char* kind) {
    using namespace std::chrono;
    nlohmann::ordered_json j;
    j["time_ms"] = duration_cast<milliseconds>(engine::Clock::UtcNow().time_since_epoch()).count();
    j["kind"] = kind;
    return j;
}

}  // namespace

void DeclareAttributionSettings() {
    Settings::Declare(ATTRIBUTION_NETWORK_SETTING, "");
    Settings::Declare(ATTRIBUTION_CAMPAIGN_SETTING, "");
}

// The settings are read at the call, not when the answer arrives. The posted task captures nothing
// of this object, so the service may be gone by then.
void IAttribution::RequestAttribution(AttributionCallback done) {
    std::optional<AttributionInfo> info;
    AttributionInfo read{Settings::GetString(ATTRIBUTION_NETWORK_SETTING),
                         Settings::GetString(ATTRIBUTION_CAMPAIGN_SETTING)};
    // One filled setting is enough: a network with an empty campaign still counts as an
    // attribution, and the empty half is passed on as it is.
    if (!read.network.empty() || !read.campaign.empty()) info = std::move(read);
    // The lambda is mutable so that `info` can be moved out to the callback.
    MainThread::Post([done = std::move(done), info = std::move(info)]() mutable {
        if (done) done(std::move(info));
    });
}

const char* ToString(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

void MemoryAttribution::Start(const std::string& appToken, AttributionEnvironment environment, AttributionLogLevel) {
    AttributionRecord r;
    r.kind = AttributionRecord::Kind::Start;
    r.environment = environment;
    r.hasAppToken = !appToken.empty();
    records.push_back(std::move(r));
}
void MemoryAttribution::TrackEvent(const AttributionEvent& event) {
    AttributionRecord r;
    r.kind = AttributionRecord::Kind::Event;
    r.event = event;
    records.push_back(std::move(r));
}
void MemoryAttribution::TrackAdRevenue(const AttributionAdRevenue& record) {
    AttributionRecord r;
    r.kind = AttributionRecord::Kind::AdRevenue;
    r.adRevenue = record;
    records.push_back(std::move(r));
}
// Repeated tokens stay in the list, so a test can count how often an event was sent.
std::vector<std::string> MemoryAttribution::EventTokens() const {
    std::vector<std::string> out;
    for (const auto& r : records)
        if (r.kind == AttributionRecord::Kind::Event) out.push_back(r.event.token);
    return out;
}
std::vector<AttributionAdRevenue> MemoryAttribution::AdRevenues() const {
    std::vector<AttributionAdRevenue> out;
    for (const auto& r : records)
        if (r.kind == AttributionRecord::Kind::AdRevenue) out.push_back(r.adRevenue);
    return out;
}

FileAttribution::FileAttribution(std::string p) : file(std::move(p), "Attribution") {}

void FileAttribution::Start(const std::string& appToken, AttributionEnvironment environment, AttributionLogLevel) {
    auto j = Line("start");
    j["environment"] = ToString(environment);
    j["app_token_set"] = !appToken.empty();
    file.Write(j);
}

void FileAttribution::TrackEvent(const AttributionEvent& e) {
    auto j = Line("event");
    j["token"] = e.token;
    // The test is for presence, not value: a revenue of 0 is still logged, while a currency set
    // without a revenue is left out.
    if (e.revenue) {
        j["revenue"] = *e.revenue;
        j["currency"] = e.currency;
    }
    if (!e.productId.empty()) j["product_id"] = e.productId;
    if (!e.transactionId.empty()) j["transaction_id"] = e.transactionId;
    if (!e.purchaseToken.empty()) j["purchase_token"] = e.purchaseToken;
    if (!e.callbackParameters.empty()) {
        // The pairs become an object, so for a repeated key the last value wins.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& [k, v] : e.callbackParameters)
            params[k] = v;
        j["callback_parameters"] = params;
    }
    file.Write(j);
}

// Unlike an event's optional fields, empty texts are written here, so each of these lines has the
// same keys.
void FileAttribution::TrackAdRevenue(const AttributionAdRevenue& r) {
    auto j = Line("ad_revenue");
    j["source"] = r.source;
    j["revenue"] = r.revenue;
    j["currency"] = r.currency;
    j["network"] = r.network;
    j["ad_unit"] = r.adUnit;
    j["placement"] = r.placement;
    file.Write(j);
}

void Attribution::Set(std::shared_ptr<IAttribution> service) {
    Current() = std::move(service);
}

// The raw pointer does not share ownership; use it at once, since a later Set may release the
// service.
IAttribution* Attribution::Get() {
    IAttribution* service = Current().get();
    static bool warned = false;
    if (!service && !warned) {
        warned = true;
        engine::Log::Warning("Attribution: no attribution service installed; records are dropped");
    }
    return service;
}

}  // namespace platform
