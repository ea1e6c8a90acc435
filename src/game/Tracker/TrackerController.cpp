/*
 * Sends analytics records to the platform service through one tracker that outlives scene loads.
 * The record visitor in LogEvent calls Keep once per field it accepts, then Send turns the kept
 * entries into one event, taking the first as its name. The working lists are shared by every
 * event, so one event must be sent before the next is started. Nothing goes out until Init has
 * opened the gate.
 */
#include "game/Tracker/TrackerController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/Device.h"

namespace Analytics {

TrackerController* TrackerController::Instance() {
    if (TrackerController* t = instance.Get()) return t;
    // A tracker can be asked for before its Awake has run, so the scene is searched. One being
    // destroyed is passed over, otherwise a rejected duplicate could become the cached instance.
    for (engine::GameObject* go : engine::Runtime::Get().AllGameObjects()) {
        if (auto* t = go->GetComponent<TrackerController>(); t && !t->IsDestroying()) {
            instance = t;
            return t;
        }
    }
    return nullptr;
}

void TrackerController::Awake() {
    TrackerController* live = instance.Get();
    // The cached tracker may already be this one, found by Instance before Awake. Only a different
    // live one makes this a duplicate, which must leave before it registers itself with the SDK.
    if (live && live != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    // Set at once, not on Init, so that the id leads everything this run sends.
    // It is the install's random id, never a device identifier.
    if (platform::IAnalytics* service = platform::Analytics::Get()) service->SetUserId(platform::Device::InstallId());
    engine::DontDestroyOnLoad(GetGameObject());
    // The services SDK finds the tracker through its service registry.
    Vexa::IGlobalService<Vexa::IFirebaseTracking>::Register(this);
}

void TrackerController::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here and must not clear the live tracker.
    if (instance.Get() == this) instance.Reset();
}

void TrackerController::Init() {
    firebaseIsReady = true;
    if (enableLog) engine::Log::Warning("Tracker Debug Log is enable, Disable it if this is Final build!");
}

void TrackerController::Keep(const char* name, std::string_view text) {
    // Both lists grow together, so one size test serves for both. After an event with six entries,
    // one with four overwrites the first four and leaves the other two stale beyond `kept`.
    if (kept == values.size()) {
        names.push_back(name);
        values.emplace_back(text);
    } else {
        names[kept] = name;
        values[kept].assign(text);
    }
    ++kept;
}

void TrackerController::Send() {
    // Without this return, `kept - 1` would wrap around to a huge size.
    if (kept == 0) return;
    params.resize(kept - 1);
    // Entry 0 is the event name, so parameters are shifted down by one: four kept entries give
    // three parameters, with params[0] taken from entry 1.
    for (size_t i = 1; i < kept; ++i) {
        platform::AnalyticsParam& p = params[i - 1];
        p.name.assign(names[i]);
        // A value already holding a string is assigned in place to reuse its buffer; any other
        // alternative is replaced by a string.
        if (auto* text = std::get_if<std::string>(&p.value))
            text->assign(values[i]);
        else
            p.value = values[i];
    }
    if (platform::IAnalytics* service = platform::Analytics::Get()) service->LogEvent(values[0], params);
}

void TrackerController::SetUserProperties(const USER_PROPERTIES& record) {
    if (!firebaseIsReady) return;
    std::string name = Analytics::Name(record.user_properties);
    if (name.empty() || record.value.empty()) return;
    if (platform::IAnalytics* service = platform::Analytics::Get()) service->SetUserProperty(name, record.value);
    if (enableLog) engine::Log::Info("Set user_properties: {} {}", name, record.value);
}

void TrackerController::LogEvent(const std::string& eventName, const platform::AnalyticsParameters& parameters) {
    if (!firebaseIsReady) return;
    if (platform::IAnalytics* service = platform::Analytics::Get()) service->LogEvent(eventName, parameters);
}

void TrackerController::SetUserProperty(const std::string& name, const std::string& value) {
    if (!firebaseIsReady) return;
    if (platform::IAnalytics* service = platform::Analytics::Get()) service->SetUserProperty(name, value);
}

}  // namespace Analytics
