/*
 * Rebuilds the notification schedule when the game pauses or quits and clears it on return.
 * Start-up registers the channel, loads the texts and clears leftovers; the data handlers'
 * providers are asked for their times when scheduling runs. The configurations are walked in
 * order, and the offline, event and daily steps record their offsets in scheduledTimes, against
 * which the event and daily steps check for clashes. Fire times are worked out as local wall time
 * and converted to UTC on sending. The service is shared by all controllers and must be installed
 * for anything to be sent.
 */
#include "game/nNotification/NotificationController.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/GameLog.h"
#include "game/nGame/nData/PersistentData.h"
#include "game/nNotification/NotificationHooks.h"

namespace nNotification {

using namespace std::chrono;
using etc::DateTime;

namespace {

std::shared_ptr<platform::INotificationService>& ServiceSlot() {
    static std::shared_ptr<platform::INotificationService> service;
    return service;
}

// Local wall time is kept in the same instant type, shifted by the local offset.
seconds LocalOffset() {
    return seconds(engine::Clock::LocalOffsetSeconds());
}
DateTime LocalNow() {
    return etc::DateTimeText::UtcNow() + LocalOffset();
}
DateTime LocalToday() {
    return DateTime{floor<days>(LocalNow())};
}
engine::UtcTime ToServiceTime(DateTime local) {
    // Undoes the shift made by LocalNow: with an offset of +2 hours, local 20:00 goes out as 18:00
    // UTC.
    return engine::UtcTime{duration_cast<engine::UtcTime::duration>((local - LocalOffset()).time_since_epoch())};
}
// Seconds from now to a local fire time, to the nearest whole second.
int OffsetFromNow(DateTime local, DateTime now) {
    return static_cast<int>(round<seconds>(local - now).count());
}
std::string LocalText(DateTime local) {
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(local - day)};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), hms.hours().count(),
                       hms.minutes().count(), hms.seconds().count());
}
std::string ReplaceName(std::string text, const std::string& name) {
    // The search resumes after the inserted name, so a name that held {0} itself could not loop
    // forever.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + name.size()))
        text.replace(at, 3, name);
    return text;
}

// Whether the read before any install has been reported; an install re-arms it.
bool& MissingReported() {
    static bool reported = false;
    return reported;
}

}  // namespace

platform::INotificationService& NotificationController::Service() {
    // The slot is read on each call, so a service installed later takes over at once; until then
    // the null service spares callers a null check.
    if (auto& slot = ServiceSlot()) return *slot;
    if (!MissingReported()) {
        MissingReported() = true;
        engine::Log::Error("NotificationController: no notification service installed; nothing is scheduled");
    }
    static platform::NullNotificationService none;
    return none;
}

void NotificationController::SetService(std::shared_ptr<platform::INotificationService> service) {
    ServiceSlot() = std::move(service);
    MissingReported() = false;
}

std::shared_ptr<platform::LocalNotificationService> NotificationController::CreateService(const std::string& dataDir) {
    std::string file =
        dataDir.empty() ? std::string{} : (std::filesystem::path(dataDir) / "notifications.json").string();
    auto service = std::make_shared<platform::LocalNotificationService>(file);
    SetService(service);
    // The per-frame system holds a weak reference, so it does not keep a replaced service alive;
    // once that is destroyed, the poll does nothing.
    std::weak_ptr<platform::LocalNotificationService> weak = service;
    engine::Runtime::RegisterSystem(engine::FramePhase::EarlyUpdate, "notifications", [weak] {
        if (auto s = weak.lock()) s->Poll();
    });
    return service;
}

void NotificationController::Awake() {
    instance = this;
}

void NotificationController::OnDestroy() {
    // A later copy may have taken the place already; resetting then would leave the newer
    // controller out of Instance's reach.
    if (instance.Get() == this) instance.Reset();
}

void NotificationController::Start() {
    StartCoroutine(StartUp());
}

engine::Routine NotificationController::StartUp() {
    // The object must outlive the boot scene, because the registered providers live in its maps.
    engine::DontDestroyOnLoad(GetGameObject());
    auto& service = Service();
    if (!service.HasUserAuthorizedPermission(PERMISSION)) service.RequestUserPermission(PERMISSION);
    co_await engine::NextFrame{};
    Init();
    LoadNoficationConfig();
    // Clears what an earlier run scheduled on its way out, since the player is now back.
    CancelAllNotification();
}

void NotificationController::Init() {
    auto& service = Service();
    service.RegisterChannelGroup(GROUP_ID, "Main notifications");
    platform::NotificationChannel channel;
    channel.id = Channel_Id;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.groupId = GROUP_ID;
    channel.importance = platform::Importance::Default;
    service.RegisterChannel(channel);
    // The flag is set before the request starts, not on an answer, so a run that ends while the
    // prompt is open does not ask again.
    if (!isRequestNotification.Value()) {
        isRequestNotification.SetValue(true);
        StartCoroutine(WaitForAuthorization());
    }
}

engine::Routine NotificationController::WaitForAuthorization() {
    // The answer is the player's business: nothing here depends on it.
    auto request = Service().RequestAuthorization();
    // A null request counts as finished.
    while (request && request->Pending())
        co_await engine::NextFrame{};
}

void NotificationController::LoadNoficationConfig() {
    config = BuiltInNotificationConfigs();
}

// Registering a slot again replaces its earlier provider.
void NotificationController::PushRewardEvent(CheckEvents slot, EventTimeProvider provider) {
    checkRewardEvents[slot] = std::move(provider);
}

void NotificationController::PushEndEvent(CheckEvents slot, EventTimeProvider provider) {
    checkEndEvents[slot] = std::move(provider);
}

void NotificationController::OnApplicationPause(bool paused) {
    auto& service = Service();
    if (paused) {
        // An ad or a purchase sends the game to the background only for a moment.
        bool busy = NotificationHooks::AdOrPurchaseInProgress && NotificationHooks::AdOrPurchaseInProgress();
        // An unset hook counts as not busy. The service hears of the pause either way, after any
        // scheduling is done.
        if (!busy) ScheduleAllNotifications();
        service.OnApplicationPause(true);
        return;
    }
    service.OnApplicationPause(false);
    CancelAllNotification();
}

void NotificationController::OnApplicationQuit() {
    ScheduleAllNotifications();
}

void NotificationController::CancelAllNotification() {
    scheduledTimes.clear();
    auto& service = Service();
    service.CancelAllDisplayed();
    service.CancelAllScheduled();
}

void NotificationController::ScheduleAllNotifications() {
    // A quit soon after a pause schedules a second time: start from nothing so
    // nothing is posted twice and the first pass's times don't block the second's.
    scheduledTimes.clear();
    Service().CancelAllScheduled();
    // List order is priority: what an earlier kind has recorded makes a later event notice drop
    // out and a later daily nudge move to another day.
    for (const auto& cfg : config) {
        switch (cfg.type) {
            case NotificationType::OfflineReminds:
                ScheduleOfflineReminds(cfg);
                break;
            case NotificationType::FullHeart:
                ScheduleFullHeart(cfg);
                break;
            case NotificationType::EventClaim:
                ScheduleClaimReward(cfg);
                break;
            case NotificationType::EventEnd:
                ScheduleEndEvent(cfg);
                break;
            case NotificationType::DailyMorning:
                ScheduleDaily(cfg, MorningTime());
                break;
            case NotificationType::DailyEvening:
                ScheduleDaily(cfg, EveningTime());
                break;
            default:
                break;
        }
    }
}

void NotificationController::ScheduleOfflineReminds(const NotificationConfig& cfg) {
    const DateTime now = LocalNow();
    const DateTime today = LocalToday();
    const size_t count = std::min(cfg.contents.size(), std::size(OFFLINE_DAYS));
    for (size_t i = 0; i < count; ++i) {
        // Paused on the 1st, with the default times, the reminders land at 20:00 on the 5th, 8th,
        // 11th and 15th. They are posted without a clash check, so later kinds give way to them.
        const DateTime fire = today + days(OFFLINE_DAYS[i]) + seconds(EveningTime());
        PushNotification(cfg.contents[i].title, cfg.contents[i].body, fire);
        // Kept as an offset from now like every other entry, so a daily nudge can't land on the same instant.
        scheduledTimes.push_back(OffsetFromNow(fire, now));
    }
}

void NotificationController::ScheduleFullHeart(const NotificationConfig& cfg) {
    // A pause can come before the player's data is ready, when there are no lives to read.
    if (!nGame::nData::PersistentData::IsInitialized()) return;
    const int live = nGame::nData::PersistentData::Live().Value();
    if (live > 1) return;
    const int liveMax = nGame::nData::PersistentData::LiveMax().Value();
    std::optional<int> wait = NotificationHooks::LiveWaitTime ? NotificationHooks::LiveWaitTime() : std::nullopt;
    // Without a hook, or an answer from it, the next life is taken to need its full 1800 seconds.
    const int w = wait.value_or(SECONDS_PER_LIFE);
    // The wait for the next life plus a full interval for each one after it: 1 life of 5 with 600
    // seconds to go gives (5 - 1 - 1) * 1800 + 600 = 6000 seconds.
    const DateTime fire = LocalNow() + seconds((liveMax - live - 1) * SECONDS_PER_LIFE + w);
    auto content = cfg.RandomContent(*random);
    PushNotification(content.title, content.body, fire);
}

void NotificationController::ScheduleClaimReward(const NotificationConfig& cfg) {
    ScheduleEvents(cfg, checkRewardEvents);
}

void NotificationController::ScheduleEndEvent(const NotificationConfig& cfg) {
    ScheduleEvents(cfg, checkEndEvents);
}

// Visits each slot once and posts at most one notice for it. Reward and end passes share
// scheduledTimes, so a reward notice can also block the end notice of another event.
void NotificationController::ScheduleEvents(const NotificationConfig& cfg,
                                            const std::map<CheckEvents, EventTimeProvider>& providers) {
    const DateTime now = LocalNow();
    std::vector<int> slots;
    for (int i = 0; i < CHECK_EVENTS_COUNT; ++i)
        slots.push_back(i);
    // The random order decides which of two events on the same evening is announced.
    while (!slots.empty()) {
        const size_t pick = static_cast<size_t>(random->Range(0, static_cast<int>(slots.size())));
        const auto slot = static_cast<CheckEvents>(slots[pick]);
        // Removed before the skips below, so a skipped slot still shrinks the list and the loop
        // ends.
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(pick));
        auto it = providers.find(slot);
        // A slot may hold an empty function, and calling that would throw.
        if (it == providers.end() || !it->second) continue;
        std::optional<DateTime> instant = it->second();
        if (!instant || *instant == etc::DATE_TIME_MIN) continue;
        // An event ending at midnight is over by that evening: announce it the evening before.
        if (*instant == DateTime{floor<days>(*instant)}) *instant -= days(1);
        const std::string name = GetEventName(slot);
        auto content = cfg.RandomContent(*random);
        // The offset is added before the time of day is dropped, so the day is the local one.
        const DateTime fire = DateTime{floor<days>(*instant + LocalOffset())} + seconds(EveningTime());
        const int offset = OffsetFromNow(fire, now);
        // An evening already past or taken is not retried on another day; the event goes
        // unannounced in this pass.
        if (fire <= now || Clashes(offset)) continue;
        PushNotification(ReplaceName(content.title, name), ReplaceName(content.body, name), fire);
        GameLog::Log("Push Noti Event: " + name);
        scheduledTimes.push_back(offset);
    }
}

// Posts each text of the configuration once, in random order, on separate days at the same time of
// day.
void NotificationController::ScheduleDaily(const NotificationConfig& cfg, int secondsAfterMidnight) {
    const DateTime now = LocalNow();
    const DateTime today = LocalToday();
    std::vector<int> pool;
    for (int i = 0; i < static_cast<int>(cfg.contents.size()); ++i)
        pool.push_back(i);
    // Today is tried first. With the morning at 08:00, a pause at 03:00 is 18000 seconds ahead and
    // can still use today, while one at 07:00 is only 3600 ahead, within CLASH_SECONDS, and moves
    // to tomorrow.
    int day = 0;
    while (!pool.empty()) {
        const size_t pick = static_cast<size_t>(random->Range(0, static_cast<int>(pool.size())));
        const auto& content = cfg.contents[static_cast<size_t>(pool[pick])];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        auto candidate = [&] { return today + days(day) + seconds(secondsAfterMidnight); };
        // The day carries over, so each content of a type lands on its own day.
        while (OffsetFromNow(candidate(), now) <= CLASH_SECONDS || Clashes(OffsetFromNow(candidate(), now)))
            ++day;
        const DateTime fire = candidate();
        PushNotification(content.title, content.body, fire);
        // Recording it also moves the next text on: the same day again would clash with this entry
        // at a distance of 0.
        scheduledTimes.push_back(OffsetFromNow(fire, now));
    }
}

void NotificationController::PushNotification(const std::string& title, const std::string& body,
                                              DateTime localFireTime) {
    Service().Send(title, body, ToServiceTime(localFireTime), Channel_Id);
    GameLog::Log("Noti: " + title + " will push at: " + LocalText(localFireTime));
}

void NotificationController::TestNoti() {
    NotificationController* controller = Instance();
    if (!controller) return;
    // Not recorded in scheduledTimes, and the next scheduling or cancelling pass removes it if it
    // is still pending.
    controller->PushNotification("Test Noti", "Notification Send After 15s 🔍", LocalNow() + seconds(15));
}

bool NotificationController::Clashes(int offset) const {
    // Entries exactly 14400 seconds apart are allowed. With the default times, morning and evening
    // entries are 43200 apart and do not clash, while two on the same evening do.
    return std::any_of(scheduledTimes.begin(), scheduledTimes.end(),
                       [offset](int t) { return std::abs(offset - t) < CLASH_SECONDS; });
}

int NotificationController::MorningTime() const {
    // A shortened list falls back to midnight instead of being read past its end.
    return scheduleTimePerDay.size() > 0 ? scheduleTimePerDay[0] : 0;
}

int NotificationController::EveningTime() const {
    return scheduleTimePerDay.size() > 1 ? scheduleTimePerDay[1] : 0;
}

}  // namespace nNotification
