#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/MainThread.h"
#include "platform/Notifications.h"
#include "support/EngineFixture.h"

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
        calendar.Set(engine::Clock::FromUnixSeconds(1'800'000'000));
    }
    void TearDown() override {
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
        EXPECT_EQ(svc.Send("Nowhere", "c", calendar.UtcNow(), "no_channel"), 0);
    }
    LocalNotificationService again(file);
    ASSERT_EQ(again.Scheduled().size(), 2u);
    calendar.AdvanceSeconds(120);
    again.Poll();
    ASSERT_EQ(again.Displayed().size(), 1u);
    EXPECT_EQ(again.Displayed()[0].title, "Soon");
    again.CancelAllScheduled();
    again.CancelAllDisplayed();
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
    EXPECT_TRUE(LocalNotificationService(file).HasUserAuthorizedPermission(p));
}

}  // namespace
