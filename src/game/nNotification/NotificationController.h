#pragma once
// Schedules the game's local notifications: reminders to come back, the
// full-lives notice, event reward and event end notices, and a morning and an
// evening nudge. Everything is scheduled when the game is paused or quits and
// cleared when it comes back, so notifications only reach a player who is away.
//
// A persistent component of the boot scene. It exists before the data handlers
// load, because they register their event-time providers while loading.
// All times are local (UTC plus the calendar's local offset) unless named UTC.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "game/etc/DateTime.h"
#include "game/nNotification/CheckEvents.h"
#include "game/nNotification/NotificationConfig.h"
#include "lib/qvm/PersistentDataObject/PlayerPrefsValue.h"
#include "platform/Notifications.h"

namespace nNotification {

// When an event's reward becomes claimable, or when it ends (UTC); nullopt, or
// the minimum instant, when there is nothing to announce.
using EventTimeProvider = std::function<std::optional<etc::DateTime>()>;

class NotificationController : public engine::Component {
public:
    static constexpr const char* PERMISSION = "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* GROUP_ID = "Main";
    static constexpr int CLASH_SECONDS = 14400;    // notifications are kept 4 hours apart
    static constexpr int SECONDS_PER_LIFE = 1800;  // one life comes back every 30 minutes
    static constexpr int OFFLINE_DAYS[] = {4, 7, 10, 14};

    // The controller, set when one is created (a later copy takes the place).
    static NotificationController* Instance() { return instance.Get(); }

    // The local-notification service every controller posts through, installed by the
    // program's start-up. Read before that, it is one that keeps and sends nothing
    // (platform::NullNotificationService), reported once.
    static platform::INotificationService& Service();
    static void SetService(std::shared_ptr<platform::INotificationService> service);
    // The desktop service with its schedule in `<dataDir>/notifications.json`, installed
    // for the controller, and polled once per frame (in-game banners). The start-up calls
    // this with the other services; an empty dataDir keeps nothing across runs.
    static std::shared_ptr<platform::LocalNotificationService> CreateService(const std::string& dataDir);

    std::vector<NotificationConfig> config;
    // Seconds after local midnight: [0] the morning nudge, [1] the evening nudge.
    std::vector<int> scheduleTimePerDay = {8 * 3600, 20 * 3600};
    // Offsets in seconds from now of what was scheduled since the last clear.
    std::vector<int> scheduledTimes;
    std::map<CheckEvents, EventTimeProvider> checkRewardEvents;
    std::map<CheckEvents, EventTimeProvider> checkEndEvents;
    // The service's own permission request has been made (once per installation).
    lib::qvm::PersistentDataObject::PlayerPrefsValue<bool> isRequestNotification{"isRequestNotification", false};
    std::string Channel_Id = "channel_id";
    // Draws the contents and the event order; tests seed their own.
    engine::RandomStream* random = &engine::Random::Global();

    // Called by each live event's data handler while it loads; the registration lives for the run.
    void PushRewardEvent(CheckEvents slot, EventTimeProvider provider);
    void PushEndEvent(CheckEvents slot, EventTimeProvider provider);

    // Empties scheduledTimes, removes the game's displayed notifications and cancels the scheduled ones.
    void CancelAllNotification();
    // Cancels what is scheduled (and forgets its times), then schedules every configuration in order.
    void ScheduleAllNotifications();
    // The developer panel's test: a notification 15 seconds from now, when a controller exists.
    static void TestNoti();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    engine::Routine StartUp();
    engine::Routine WaitForAuthorization();
    void Init();
    void LoadNoficationConfig();

    void ScheduleOfflineReminds(const NotificationConfig& cfg);
    void ScheduleFullHeart(const NotificationConfig& cfg);
    void ScheduleClaimReward(const NotificationConfig& cfg);
    void ScheduleEndEvent(const NotificationConfig& cfg);
    void ScheduleEvents(const NotificationConfig& cfg, const std::map<CheckEvents, EventTimeProvider>& providers);
    void ScheduleDaily(const NotificationConfig& cfg, int secondsAfterMidnight);
    void PushNotification(const std::string& title, const std::string& body, etc::DateTime localFireTime);

    bool Clashes(int offset) const;
    int MorningTime() const;
    int EveningTime() const;

    static inline engine::Ref<NotificationController> instance;
};

}  // namespace nNotification
