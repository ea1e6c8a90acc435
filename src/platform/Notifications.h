#pragma once
// Stand-in for the phone's local notifications: channel groups and channels,
// notifications posted with a title, a text and a fire time, cancelling, the
// service's own permission request and the platform's runtime permission.
// The schedule is kept in a JSON file in the data folder; a notification that
// comes due while the game runs is logged and counts as displayed.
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
};

class LocalNotificationService final : public INotificationService {
public:
    // `scheduleFile` may be empty: nothing is kept across runs.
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
    // Moves what has come due to the displayed list, logging each; called once per frame.
    void Poll();

private:
    void Save() const;
    void Load();
    std::string file;
    std::vector<std::string> groups;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled, displayed;
    std::vector<std::string> granted;
    int nextId = 1;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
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

private:
    int nextId = 1;
};

}  // namespace platform
