/*
 * Keeps a list of reminders, mirrors it to a JSON file and moves each one from scheduled to
 * displayed when its time comes. The local service loads the file at construction; after that
 * DeliverMissed handles what came due while away and Poll what comes due in front, and both save
 * if something moved. Channels are not saved, so they must be registered in each run before Send.
 * Permission requests stay Pending until the MainThread queue is drained. The null service refuses
 * everything, and the fake one records calls for inspection.
 */
#include "platform/Notifications.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/Log.h"
#include "engine/SafeJson.h"
#include "platform/Device.h"
#include "platform/MainThread.h"

namespace platform {

namespace {
// The field names must match those FromJson reads; an entry whose "id" is not found there is
// dropped on load.
nlohmann::json ToJson(const ScheduledNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"channel", n.channelId},
            {"fire", engine::Clock::UnixSeconds(n.fireTime)}};
}
// A schedule holds a handful of reminders; a megabyte and 8 levels are far past
// any the game writes and still cheap to refuse.
constexpr engine::JsonLimits SCHEDULE_LIMITS{1024 * 1024, 8};

// Ids stay below this so the next id never overflows; far more than a player's
// lifetime of reminders.
constexpr int MAX_ID = std::numeric_limits<int>::max() - 1;

bool FromJson(const nlohmann::json& j, ScheduledNotification& n) {
    if (!j.is_object()) return false;
    n.id = engine::JsonGet(j, "id", 0);
    n.title = engine::JsonGet(j, "title", "");
    n.text = engine::JsonGet(j, "text", "");
    n.channelId = engine::JsonGet(j, "channel", "");
    n.fireTime = engine::Clock::FromUnixSeconds(engine::JsonGet(j, "fire", int64_t{0}));
    // An absent id reads as 0 and is refused, which keeps 0 free as Send's failure value. The
    // upper bound keeps `n.id + 1` in Load within an int.
    return n.id > 0 && n.id <= MAX_ID;
}
}  // namespace

LocalNotificationService::LocalNotificationService(std::string scheduleFile) : file(std::move(scheduleFile)) {
    // Load fills the list DeliverMissed goes through; in the other order nothing would be found to
    // deliver here.
    Load();
    DeliverMissed();
}

LocalNotificationService::~LocalNotificationService() {
    *alive = false;
}

void LocalNotificationService::Load() {
    if (file.empty()) return;
    std::error_code ec;
    // No file is the normal first start and gives no warning. symlink_status does not follow
    // links, so a link whose target is gone still counts as existing and goes on to the read.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
    std::string error;
    auto doc = engine::ReadJsonFile(file, SCHEDULE_LIMITS, &error);
    if (doc && !doc->is_object()) error = "not a JSON object";
    if (!doc || !doc->is_object()) {
        // Done before any Save can run, because the rename there would replace the unreadable
        // file.
        std::string aside = engine::KeepAside(file);
        engine::Log::Warning("notifications: '{}' is unreadable ({}); {}starting with an empty schedule", file, error,
                             aside.empty() ? "" : "kept it as '" + aside + "', ");
        return;
    }
    if (auto it = doc->find("scheduled"); it != doc->end() && it->is_array())
        for (auto& j : *it) {
            ScheduledNotification n;
            if (FromJson(j, n)) scheduled.push_back(n);
        }
    if (auto it = doc->find("granted"); it != doc->end() && it->is_array())
        for (auto& j : *it)
            if (j.is_string()) granted.push_back(j.get<std::string>());
    // The stored counter is only a lower bound: with "nextId" 3 and a reminder holding id 7, the
    // loop below raises it to 8, so the next id does not repeat a scheduled one.
    nextId = std::clamp(engine::JsonGet(*doc, "nextId", 1), 1, MAX_ID);
    for (auto& n : scheduled)
        nextId = std::max(nextId, n.id + 1);
}

int LocalNotificationService::TakeId() {
    if (nextId > MAX_ID) {
        // Ids ran out: start again from the lowest ones no scheduled reminder holds.
        nextId = 1;
        while (std::any_of(scheduled.begin(), scheduled.end(), [&](auto& n) { return n.id == nextId; }))
            ++nextId;
    }
    // MAX_ID itself can be handed out; nextId then holds one more, which still fits an int and
    // sends the next call into the branch above.
    return nextId++;
}

// Writes the whole state each time. A failure is only logged: the lists in memory stay as they
// are, and the next Save tries again with everything.
void LocalNotificationService::Save() const {
    if (file.empty()) return;
    nlohmann::json doc;
    doc["version"] = 1;
    doc["nextId"] = nextId;
    // Made an array up front, so an empty schedule is written as [] and not as null.
    doc["scheduled"] = nlohmann::json::array();
    for (auto& n : scheduled)
        doc["scheduled"].push_back(ToJson(n));
    doc["granted"] = granted;
    // Write then rename, so a crash mid-write leaves the old schedule intact.
    std::string tmp = file + ".tmp";
    {
        // The inner block destroys the stream, which flushes and closes the file before it is
        // renamed.
        std::ofstream out(tmp, std::ios::trunc);
        out << engine::DumpJson(doc, 1);
        if (!out) {
            engine::Log::Error("notifications: cannot write '{}'", tmp);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) engine::Log::Error("notifications: cannot replace '{}': {}", file, ec.message());
}

void LocalNotificationService::RegisterChannelGroup(const std::string& id, const std::string& name) {
    (void)name;
    if (std::find(groups.begin(), groups.end(), id) == groups.end()) groups.push_back(id);
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels)
        if (c.id == channel.id) {
            // Replaced in place, so registering the same channels at each start adds no
            // duplicates.
            c = channel;
            return;
        }
    channels.push_back(channel);
}

int LocalNotificationService::Send(const std::string& title, const std::string& text, engine::UtcTime fireTime,
                                   const std::string& channelId) {
    bool known = std::any_of(channels.begin(), channels.end(), [&](auto& c) { return c.id == channelId; });
    if (!known) {
        engine::Log::Warning("notifications: channel '{}' is not registered; '{}' was not scheduled", channelId, title);
        // Returns before TakeId, so a refused notification uses up no id and leaves the file
        // alone.
        return 0;
    }
    ScheduledNotification n{TakeId(), title, text, channelId, fireTime};
    scheduled.push_back(n);
    // Saved at once, so the reminder does not depend on a clean exit. A fire time already past is
    // accepted too and comes up at the next Poll in the foreground.
    Save();
    return n.id;
}

void LocalNotificationService::CancelAllDisplayed() {
    displayed.clear();
}

void LocalNotificationService::CancelAllScheduled() {
    // nextId is left alone, so the ids just cancelled are not handed straight out again.
    scheduled.clear();
    Save();
}

// Logs without a toast, unlike Poll, as these came due while the player was not looking.
void LocalNotificationService::DeliverMissed() {
    auto now = engine::Clock::UtcNow();
    bool changed = false;
    for (auto it = scheduled.begin(); it != scheduled.end();) {
        if (it->fireTime <= now) {
            engine::Log::Info("notification delivered while away (due {:%Y-%m-%d %H:%M:%S} UTC): {} - {}",
                              std::chrono::floor<std::chrono::seconds>(it->fireTime), it->title, it->text);
            displayed.push_back(*it);
            // erase gives the iterator after the removed element, so only the other branch steps
            // forward.
            it = scheduled.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    if (changed) Save();
}

void LocalNotificationService::OnApplicationPause(bool paused) {
    inForeground = !paused;
    // Runs on return, before the next Poll, which would otherwise show a banner for each reminder
    // missed in the background.
    if (!paused) DeliverMissed();
}

void LocalNotificationService::Poll() {
    if (!inForeground) return;
    auto now = engine::Clock::UtcNow();
    bool changed = false;
    for (auto it = scheduled.begin(); it != scheduled.end();) {
        if (it->fireTime <= now) {
            engine::Log::Info("notification shown in game: {} - {}", it->title, it->text);
            Device::ShowToast(it->title + " - " + it->text);
            displayed.push_back(*it);
            it = scheduled.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    // One write covers all that came due in this call, and a frame with nothing due does not touch
    // the disk.
    if (changed) Save();
}

std::shared_ptr<PermissionRequest> LocalNotificationService::RequestAuthorization() {
    auto req = std::make_shared<PermissionRequest>();
    // A desktop has nobody to ask: allowed, a frame later like the real prompt.
    MainThread::Post([req] { req->state = PermissionState::Allowed; });
    return req;
}

bool LocalNotificationService::HasUserAuthorizedPermission(const std::string& permission) const {
    return std::find(granted.begin(), granted.end(), permission) != granted.end();
}

void LocalNotificationService::RequestUserPermission(const std::string& permission) {
    // Granted at once and without a prompt: HasUserAuthorizedPermission is true as soon as this
    // returns, and Save carries it to the next run.
    if (!HasUserAuthorizedPermission(permission)) granted.push_back(permission);
    Save();
}

void FakeNotificationService::RegisterChannelGroup(const std::string& id, const std::string& name) {
    groupsRegistered.emplace_back(id, name);
}

void FakeNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // Keeps repeats, unlike the local service, so a test can see each registration.
    channels.push_back(channel);
}

int FakeNotificationService::Send(const std::string& title, const std::string& text, engine::UtcTime fireTime,
                                  const std::string& channelId) {
    // Takes any channel, registered or not, and hands out ids 1, 2, 3 and so on.
    ScheduledNotification n{nextId++, title, text, channelId, fireTime};
    scheduled.push_back(n);
    return n.id;
}

std::shared_ptr<PermissionRequest> NullNotificationService::RequestAuthorization() {
    auto req = std::make_shared<PermissionRequest>();
    // Even a refusal comes through the queue, so callers see Pending first, as with the other
    // services.
    MainThread::Post([req] { req->state = PermissionState::Denied; });
    return req;
}

std::shared_ptr<PermissionRequest> FakeNotificationService::RequestAuthorization() {
    ++authorizationRequests;
    auto req = std::make_shared<PermissionRequest>();
    // Copied now, so changing `answer` later affects only later requests, and the queued action
    // does not need this object to be alive.
    auto a = answer;
    MainThread::Post([req, a] { req->state = a; });
    return req;
}

void FakeNotificationService::RequestUserPermission(const std::string& permission) {
    requestedPermissions.push_back(permission);
}

}  // namespace platform
