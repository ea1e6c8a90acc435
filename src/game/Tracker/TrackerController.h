#pragma once
// The game's analytics tracker: turns an event record into one analytics event
// (see AnalyticsRecords.h) and sets user properties. It lives for the whole run.
// Until Init marks it ready every event and property is dropped, not queued.
// It also offers the services SDK its two tracking operations, which pass
// ready-made events straight through.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/Tracker/AnalyticsRecords.h"
#include "platform/Analytics.h"
#include "vexa/core/HookInterfaces.h"

namespace Analytics {

class TrackerController : public engine::Component, public Vexa::IFirebaseTracking {
public:
    // The live tracker, looked up in the scene when not yet known; null when there is none.
    static TrackerController* Instance();

    // Editor setting: warn at Init and echo every user property to the console.
    bool enableLog = false;
    bool IsReady() const { return firebaseIsReady; }

    // Called once, when the analytics and remote-configuration services are usable.
    void Init();

    template <typename R>
    void LogEvent(const R& record) {
        if (Ads::CheckLocationManager::IsLocationChina || !firebaseIsReady) return;
        kept = 0;
        record.Visit([this](const char* name, std::string_view text) {
            if (text.empty() || text == "NONE") return;
            Keep(name, text);
        });
        Send();
    }
    void SetUserProperties(const USER_PROPERTIES& record);

    // The SDK's tracking operations: only the readiness test applies.
    using Vexa::IFirebaseTracking::LogEvent;
    void LogEvent(const std::string& eventName, const platform::AnalyticsParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Keep(const char* name, std::string_view text);
    void Send();

    static inline engine::Ref<TrackerController> instance;
    bool firebaseIsReady = false;
    // Working lists, refilled in place for every event (their strings keep their
    // room); the first `kept` entries are this event's. Field names are literals.
    size_t kept = 0;
    std::vector<const char*> names;
    std::vector<std::string> values;
    std::vector<platform::AnalyticsParam> params;
};

}  // namespace Analytics
