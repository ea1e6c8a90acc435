/*
 * Asks for the notification permission, registers one channel and builds notifications addressed
 * to that channel, using the service that NotificationController hands out for the first two.
 */
#include "game/nNotification/NotificationManager.h"

#include <chrono>

#include "engine/Clock.h"
#include "game/nNotification/NotificationController.h"

namespace nNotification {

void NotificationManager::RequestAuthorization() {
    auto& service = NotificationController::Service();
    if (!service.HasUserAuthorizedPermission(PERMISSION)) service.RequestUserPermission(PERMISSION);
}

void NotificationManager::RegisterNotificationChannel() {
    platform::NotificationChannel channel;
    channel.id = CHANNEL_ID;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = platform::Importance::Default;
    NotificationController::Service().RegisterChannel(channel);
}

platform::ScheduledNotification NotificationManager::SendNotification(const std::string& title, const std::string& text,
                                                                      double hours) const {
    platform::ScheduledNotification n;
    n.title = title;
    n.text = text;
    n.channelId = CHANNEL_ID;
    // Fractions of an hour count: 1.5 becomes 5400.0 seconds before the cast cuts it to the
    // clock's own tick. Zero gives the present moment and a negative value a time already past.
    n.fireTime = engine::Clock::UtcNow() +
                 std::chrono::duration_cast<engine::UtcTime::duration>(std::chrono::duration<double>(hours * 3600.0));
    return n;
}

}  // namespace nNotification
