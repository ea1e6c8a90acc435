#pragma once
// The one entry the game sends analytics through. Game events and properties
// stop while the device is flagged as being in China.
#include "game/Ads/CheckLocationManager.h"
#include "game/Tracker/TrackerController.h"

namespace Analytics {

class Tracker {
public:
    template <typename R>
    static void LogEvent(const R& record) {
        if (Ads::CheckLocationManager::IsLocationChina) return;
        if (TrackerController* t = TrackerController::Instance()) t->LogEvent(record);
    }
    static void SetUserProperties(const USER_PROPERTIES& record) {
        if (Ads::CheckLocationManager::IsLocationChina) return;
        if (TrackerController* t = TrackerController::Instance()) t->SetUserProperties(record);
    }
};

}  // namespace Analytics
