#pragma once
// The kinds of local notification and their fixed English texts. The built-in
// list's order is also the order the controller schedules in, which decides who
// wins a clash: event reward notices, then event end notices, then the daily nudges.
#include <string>
#include <vector>

#include "engine/Random.h"

namespace nNotification {

enum class NotificationType {
    None = 0,
    OfflineReminds = 1,
    FullHeart = 2,
    EventClaim = 3,
    EventEnd = 4,
    DailyMorning = 5,
    DailyEvening = 6,
};

struct NotificationContent {
    std::string title;
    std::string body;
};

struct NotificationConfig {
    NotificationType type = NotificationType::None;
    std::vector<NotificationContent> contents;

    // One element of `contents`, drawn uniformly; an empty content when there is none.
    NotificationContent RandomContent(engine::RandomStream& random) const;
};

// The six built-in configurations, in scheduling order.
std::vector<NotificationConfig> BuiltInNotificationConfigs();

}  // namespace nNotification
