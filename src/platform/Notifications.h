#pragma once
// Stand-in for the phone's local notifications: channel groups and channels,
// notifications posted with a title, a text and a fire time, cancelling, the
// service's own permission request and the platform's runtime permission.
// The schedule is kept in a JSON file in the data folder. What came due while
// the game was away (closed or in the background) is logged as delivered when
// it starts or comes back; what comes due while it runs is shown as a toast
// banner inside the game (platform::Device::ShowToast), logged, and counts as
// displayed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"

namespace platform {

enum class Importance { None, Low, Default, High };
enum class PermissionState { Pending, Allowed, Denied };

struct NotificationChannel {
    std::string id, name, description, groupId;
    Importance importance = Importance::Default;
};

struct ScheduledNotification {
    int id = 0;
    std::string title, text, channelId;
    engine::UtcTime fireTime{};
};

class PermissionRequest {
public:
    PermissionState State() const { return state; }
    bool Pending() const { return state == PermissionState::Pending; }

private:
    friend class LocalNotificationService;
    friend class FakeNotificationService;
    friend class NullNotificationService;
    PermissionState state = PermissionState::Pending;
};

class INotificationService {
public:
    virtual ~INotificationService() = default;
    virtual void RegisterChannelGroup(const std::string& id, const std::string& name) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Returns the notification's id, or 0 when the channel is unknown.
    virtual int Send(const std::string& title, const std::string& text, engine::UtcTime fireTime,
                     const std::string& channelId) = 0;
    virtual void CancelAllDisplayed() = 0;
    virtual void CancelAllScheduled() = 0;
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    virtual std::vector<ScheduledNotification> Displayed() const = 0;
    // The service's own request; answered on a later frame.
    virtual std::shared_ptr<PermissionRequest> RequestAuthorization() = 0;
    // The platform's runtime permission (e.g. "android.permission.POST_NOTIFICATIONS").
    virtual bool HasUserAuthorizedPermission(const std::string& permission) const = 0;
    virtual void RequestUserPermission(const std::string& permission) = 0;
    // The game went to the background (true) or came back (false). A phone's own
    // service needs no telling; the desktop stand-in delivers what came due meanwhile.
    virtual void OnApplicationPause(bool /*paused*/) {}
};

class LocalNotificationService final : public INotificationService {
public:
    // `scheduleFile` may be empty: nothing is kept across runs. What the file holds
    // that came due while the game was closed is delivered (logged) at once.
    explicit LocalNotificationService(std::string scheduleFile);
    ~LocalNotificationService() override;
    void RegisterChannelGroup(const std::string& id, const std::string& name) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const std::string& title, const std::string& text, engine::UtcTime fireTime,
             const std::string& channelId) override;
    void CancelAllDisplayed() override;
    void CancelAllScheduled() override;
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled; }
    std::vector<ScheduledNotification> Displayed() const override { return displayed; }
    std::shared_ptr<PermissionRequest> RequestAuthorization() override;
    bool HasUserAuthorizedPermission(const std::string& permission) const override;
    void RequestUserPermission(const std::string& permission) override;
    // In the background nothing shows; coming back delivers what came due meanwhile.
    void OnApplicationPause(bool paused) override;
    // While the game runs in front: shows what has come due as a banner and moves it
    // to the displayed list. Called once per frame.
    void Poll();

private:
    void Save() const;
    void Load();
    int TakeId();
    // Logs each notification due by now as delivered while away and moves it to the displayed list.
    void DeliverMissed();
    std::string file;
    std::vector<std::string> groups;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled, displayed;
    std::vector<std::string> granted;
    int nextId = 1;
    bool inForeground = true;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// What the game reads when no service was installed: it keeps nothing, sends
// nothing (every id is 0) and every permission is refused.
class NullNotificationService final : public INotificationService {
public:
    void RegisterChannelGroup(const std::string&, const std::string&) override {}
    void RegisterChannel(const NotificationChannel&) override {}
    int Send(const std::string&, const std::string&, engine::UtcTime, const std::string&) override { return 0; }
    void CancelAllDisplayed() override {}
    void CancelAllScheduled() override {}
    std::vector<ScheduledNotification> Scheduled() const override { return {}; }
    std::vector<ScheduledNotification> Displayed() const override { return {}; }
    std::shared_ptr<PermissionRequest> RequestAuthorization() override;
    bool HasUserAuthorizedPermission(const std::string&) const override { return false; }
    void RequestUserPermission(const std::string&) override {}
};

class FakeNotificationService final : public INotificationService {
public:
    PermissionState answer = PermissionState::Allowed;
    bool runtimePermission = false;
    std::vector<std::string> requestedPermissions;
    std::vector<std::pair<std::string, std::string>> groupsRegistered;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled, displayed;
    int authorizationRequests = 0;
    std::vector<bool> pauses;  // OnApplicationPause arguments, in order

    void RegisterChannelGroup(const std::string& id, const std::string& name) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    int Send(const std::string& title, const std::string& text, engine::UtcTime fireTime,
             const std::string& channelId) override;
    void CancelAllDisplayed() override { displayed.clear(); }
    void CancelAllScheduled() override { scheduled.clear(); }
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled; }
    std::vector<ScheduledNotification> Displayed() const override { return displayed; }
    std::shared_ptr<PermissionRequest> RequestAuthorization() override;
    bool HasUserAuthorizedPermission(const std::string&) const override { return runtimePermission; }
    void RequestUserPermission(const std::string& permission) override;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }

private:
    int nextId = 1;
};

}  // namespace platform
