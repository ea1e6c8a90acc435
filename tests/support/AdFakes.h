#pragma once
// Fakes for tests of the ad layer: the remote configuration reader and the
// analytics tracker the SDK looks up, an attribution service that counts the
// campaign checks, and the wiring of a scripted mediation network. Header-only: the layers' own test suites link what
// it names.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Attribution.h"
#include "platform/MainThread.h"
#include "platform/ScriptedAdNetwork.h"
#include "vexa/advertisement/max/MaxSdk.h"
#include "vexa/core/HookInterfaces.h"

namespace adfakes {

class FakeRemoteConfig : public Vexa::IRemoteConfig {
public:
    bool fetched = true;
    std::map<std::string, std::string> values;
    bool IsDataFetched() override { return fetched; }
    std::string GetRemoteConfigData(const std::string& key, const std::string& def) override {
        auto it = values.find(key);
        return it == values.end() ? def : it->second;
    }
};

// One recorded event: its name and its parameters as "name=value" in order.
struct TrackedEvent {
    std::string name;
    std::vector<std::string> params;

    std::string Param(const std::string& key) const {
        for (const auto& p : params)
            if (p.rfind(key + "=", 0) == 0) return p.substr(key.size() + 1);
        return "";
    }
    bool Has(const std::string& key) const {
        for (const auto& p : params)
            if (p.rfind(key + "=", 0) == 0) return true;
        return false;
    }
};

class FakeTracker : public Vexa::IFirebaseTracking {
public:
    using IFirebaseTracking::LogEvent;
    std::vector<TrackedEvent> events;
    std::vector<std::string> properties;
    void LogEvent(const std::string& name, const platform::AnalyticsParameters& params) override {
        TrackedEvent e{name, {}};
        for (const auto& p : params) {
            if (auto* s = std::get_if<std::string>(&p.value))
                e.params.push_back(p.name + "=" + *s);
            else
                e.params.push_back(p.name + "=" + std::to_string(std::get<double>(p.value)));
        }
        events.push_back(std::move(e));
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.push_back(name + "=" + value);
    }
    // The "ad_track" actions, "action format" each.
    std::vector<std::string> AdActions() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.name == "ad_track") out.push_back(e.Param("action_name") + " " + e.Param("ad_format"));
        return out;
    }
};

// Records nothing and never answers; counts the attribution requests (one per campaign check).
struct CountingAttribution : platform::IAttribution {
    int requests = 0;
    void Start(const std::string&, platform::AttributionEnvironment, platform::AttributionLogLevel) override {}
    void TrackEvent(const platform::AttributionEvent&) override {}
    void TrackAdRevenue(const platform::AttributionAdRevenue&) override {}
    void RequestAttribution(platform::AttributionCallback) override { ++requests; }
};

// A scripted network handed to the ad layer for one test; hand it back before it goes.
struct NetworkScope {
    platform::ScriptedAdNetwork network;
    NetworkScope() {
        platform::MainThread::Install();
        Vexa::Advertisement::Max::MaxSdk::SetNetwork(&network);
    }
    ~NetworkScope() { Vexa::Advertisement::Max::MaxSdk::SetNetwork(nullptr); }
};

}  // namespace adfakes
