#pragma once
// The older notification component, from before NotificationController. Nothing
// in the game places it; it asks for the runtime permission, registers its own
// channel, and builds a notification without posting it.
#include <string>

#include "engine/Component.h"
#include "platform/Notifications.h"

namespace nNotification {

class NotificationManager : public engine::Component {
public:
    static constexpr const char* PERMISSION = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* CHANNEL_ID = "default_channel";

    // Asks the platform for the permission when it is not granted yet.
    void RequestAuthorization();
    void RegisterNotificationChannel();
    // The notification due `hours` from now, on its channel; it is never posted.
    platform::ScheduledNotification SendNotification(const std::string& title, const std::string& text,
                                                     double hours) const;
};

}  // namespace nNotification
