/*
 * Runs the local notification service against a temporary file and a calendar that the tests move
 * by hand. A restart is modelled by letting one service go out of scope and building another on
 * the same path, so the file is the only link between the two. A scheduled notification whose time
 * has passed moves to the displayed list on construction, on Poll or on return from the
 * background. Just the one that falls due during Poll in a running game also raises a toast.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Device.h"
#include "platform/MainThread.h"
#include "platform/Notifications.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

class LocalNotifications : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MainThread::Install();
        file = (std::filesystem::temp_directory_path() / ("noti-" + std::to_string(::getpid()) + ".json")).string();
        std::filesystem::remove(file);
        // 1,800,000,000 s is 2027-01-15 08:00:00 UTC. The log text expected below, due 08:01:00,
        // is this start plus 60 s, so changing the number breaks that check.
        calendar.Set(engine::Clock::FromUnixSeconds(1'800'000'000));
        Device::ResetForTests();
    }
    void TearDown() override {
        Device::ResetForTests();
        std::filesystem::remove(file);
        EngineFixture::TearDown();
    }
    std::string file;
};

TEST_F(LocalNotifications, ScheduleSurvivesARestartAndDueOnesAreDisplayed) {
    {
        LocalNotificationService svc(file);
        svc.RegisterChannelGroup("Main", "Main notifications");
        svc.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", "Main"});
        EXPECT_GT(svc.Send("Soon", "a", calendar.UtcNow() + 60s, "channel_id"), 0);
        EXPECT_GT(svc.Send("Later", "b", calendar.UtcNow() + 3600s, "channel_id"), 0);
        // An unregistered channel yields id 0 and nothing is stored, which is why the next service
        // finds two entries and not three.
        EXPECT_EQ(svc.Send("Nowhere", "c", calendar.UtcNow(), "no_channel"), 0);
    }
    LocalNotificationService again(file);
    ASSERT_EQ(again.Scheduled().size(), 2u);
    // 120 s is past the 60 s notification and short of the 3600 s one, so Poll moves exactly one.
    calendar.AdvanceSeconds(120);
    again.Poll();
    ASSERT_EQ(again.Displayed().size(), 1u);
    EXPECT_EQ(again.Displayed()[0].title, "Soon");
    again.CancelAllScheduled();
    again.CancelAllDisplayed();
    // A third service reads the file afresh, which shows that cancelling was saved and not just
    // applied in memory.
    EXPECT_TRUE(LocalNotificationService(file).Scheduled().empty());
}

TEST_F(LocalNotifications, PermissionsAndAnUnreadableFile) {
    std::ofstream(file) << "{not json";
    LocalNotificationService svc(file);
    EXPECT_TRUE(svc.Scheduled().empty());
    auto req = svc.RequestAuthorization();
    EXPECT_TRUE(req->Pending()) << "answered on a later frame";
    Step();
    EXPECT_EQ(req->State(), PermissionState::Allowed);
    const std::string p = "android.permission.POST_NOTIFICATIONS";
    EXPECT_FALSE(svc.HasUserAuthorizedPermission(p));
    svc.RequestUserPermission(p);
    // The grant is read back through a new service, so saving has replaced the broken text with a
    // readable file.
    EXPECT_TRUE(LocalNotificationService(file).HasUserAuthorizedPermission(p));
}

TEST_F(LocalNotifications, WhatCameDueWhileAwayIsDeliveredOnStartAndOnReturn) {
    // Created before the services because the first delivery is logged from a constructor.
    testsupport::LogCapture log;
    {
        LocalNotificationService svc(file);
        svc.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", "Main"});
        svc.Send("While closed", "a", calendar.UtcNow() + 60s, "channel_id");
        svc.Send("While in background", "b", calendar.UtcNow() + 7200s, "channel_id");
        svc.Send("While running", "c", calendar.UtcNow() + 9000s, "channel_id");
    }
    calendar.AdvanceSeconds(120);  // the game was closed meanwhile
    LocalNotificationService svc(file);
    ASSERT_EQ(svc.Displayed().size(), 1u);
    EXPECT_EQ(svc.Displayed()[0].title, "While closed");
    EXPECT_TRUE(
        log.Has(engine::LogLevel::Info, "delivered while away (due 2027-01-15 08:01:00 UTC): While closed - a"));
    EXPECT_EQ(LocalNotificationService(file).Scheduled().size(), 2u) << "the delivery is saved";

    svc.OnApplicationPause(true);
    // The clock now stands at 7320 s: past the 7200 s notification, before the 9000 s one. Poll
    // holds it back until the pause ends.
    calendar.AdvanceSeconds(7200);
    svc.Poll();
    EXPECT_EQ(svc.Displayed().size(), 1u) << "nothing shows while the game is in the background";
    svc.OnApplicationPause(false);
    ASSERT_EQ(svc.Displayed().size(), 2u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "delivered while away"));
    EXPECT_TRUE(Device::Toasts().empty()) << "delivered while away is no in-game banner";

    // 7320 + 1800 = 9120 s, so the last one falls due with the game in front and takes the toast
    // path.
    calendar.AdvanceSeconds(1800);
    svc.Poll();
    ASSERT_EQ(svc.Displayed().size(), 3u);
    EXPECT_EQ(Device::Toasts(), std::vector<std::string>{"While running - c"});
    EXPECT_TRUE(svc.Scheduled().empty());
}

}  // namespace
