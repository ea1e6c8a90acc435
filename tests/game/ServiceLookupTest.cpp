// The services the start-up installs: one read before that is reported once and
// answered by a service that does nothing, never by a quietly made default.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "game/nGame/nRemoteConfig/RemoteConfigControl.h"
#include "game/nNotification/NotificationController.h"
#include "platform/MainThread.h"
#include "platform/Notifications.h"
#include "platform/RemoteConfigService.h"
#include "support/LogCapture.h"

namespace {

using nGame::nRemoteConfig::RemoteConfigControl;
using nNotification::NotificationController;

// Both service slots are emptied before and after each test, so neither an installed fake nor a
// report already made carries over from one test into the next.
class ServiceLookupTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::MainThread::Install();
        // Setting null does more than clear the slot. For the remote configuration it also arms
        // the one-time report again, as the end of the first test checks.
        RemoteConfigControl::SetService(nullptr);
        NotificationController::SetService(nullptr);
    }
    void TearDown() override {
        RemoteConfigControl::SetService(nullptr);
        NotificationController::SetService(nullptr);
        GameFixture::TearDown();
    }
};

// One row per service, so the same steps run against both. The accessors differ in shape (one
// gives a pointer, the other a reference), which is why each call is wrapped in a closure.
struct Lookup {
    const char* name;
    const char* logged;
    std::function<void()> read;     // one read of the service, as the game does it
    std::function<void()> install;  // a real service in its place
    std::function<bool()> isNull;   // whether reads reach the null service
};

TEST_F(ServiceLookupTest, AReadBeforeInstallIsReportedOnceAndGetsTheNullService) {
    // The install closures below capture these two by reference, so they have to outlive the loop
    // that runs the table.
    auto fakeRemote = std::make_shared<platform::FakeRemoteConfigService>();
    auto fakeNotes = std::make_shared<platform::FakeNotificationService>();
    const Lookup lookups[] = {
        {"remote configuration", "no remote configuration service installed",
         [] { RemoteConfigControl::Service()->Keys(); }, [&] { RemoteConfigControl::SetService(fakeRemote); },
         [] { return dynamic_cast<platform::NullRemoteConfigService*>(RemoteConfigControl::Service()) != nullptr; }},
        {"notifications", "no notification service installed", [] { NotificationController::Service().Scheduled(); },
         [&] { NotificationController::SetService(fakeNotes); },
         [] {
             // The address is taken because a failed cast of a pointer gives null, while a failed
             // cast of a reference would throw.
             return dynamic_cast<platform::NullNotificationService*>(&NotificationController::Service()) != nullptr;
         }},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.name);
        testsupport::LogCapture log;
        // isNull goes through the accessor too, so the lookup is made four times before the count:
        // once here and three times in the loop.
        EXPECT_TRUE(l.isNull());
        for (int i = 0; i < 3; ++i)
            l.read();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "one line, however often it is read";
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, l.logged));

        l.install();
        EXPECT_FALSE(l.isNull());
        l.read();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "an installed service is read quietly";
    }
    // Taking a service away arms the report again: the next lonely read says so.
    RemoteConfigControl::SetService(nullptr);
    // The captures of the loop are gone and this one starts from zero, so a count of 1 can only
    // come from the read below.
    testsupport::LogCapture log;
    RemoteConfigControl::Service()->Keys();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(ServiceLookupTest, TheNullServicesAnswerLikeNoServerAndRefuseEverything) {
    platform::NullRemoteConfigService remote;
    remote.SetDefaults({{"level_rate", "3|8"}});
    // Each variable starts at the opposite of the value expected later, so a callback that is
    // never run fails the test instead of passing by chance.
    bool fetched = false, activated = true;
    platform::TaskState state = platform::TaskState::Completed;
    remote.Fetch(0, [&](platform::TaskState s) {
        fetched = true;
        state = s;
    });
    remote.Activate([&](bool changed) { activated = changed; });
    EXPECT_FALSE(fetched) << "answers come on a later frame, as from any service";
    Step(2);
    EXPECT_TRUE(fetched);
    EXPECT_EQ(state, platform::TaskState::Faulted);
    EXPECT_FALSE(activated);
    EXPECT_EQ(remote.Info().lastFetchStatus, platform::LastFetchStatus::Failure);
    // A failed fetch does not take the registered defaults away, and the source still tells them
    // apart from values a server sent.
    EXPECT_EQ(remote.GetValue("level_rate").text, "3|8") << "the registered defaults still read";
    EXPECT_EQ(remote.GetValue("level_rate").source, platform::ValueSource::Default);

    platform::NullNotificationService notes;
    notes.RegisterChannel({"c", "Channel", "", "", platform::Importance::Default});
    // The channel is registered first, so an unknown channel cannot be the reason for the refusal:
    // Send returns 0 and schedules nothing all the same.
    EXPECT_EQ(notes.Send("t", "x", engine::UtcTime{}, "c"), 0);
    EXPECT_TRUE(notes.Scheduled().empty());
    // The request is an object to poll. Its state is read only after two frames, by which time it
    // has settled on Denied.
    auto request = notes.RequestAuthorization();
    Step(2);
    EXPECT_EQ(request->State(), platform::PermissionState::Denied);
    EXPECT_FALSE(notes.HasUserAuthorizedPermission("android.permission.POST_NOTIFICATIONS"));
}

}  // namespace
