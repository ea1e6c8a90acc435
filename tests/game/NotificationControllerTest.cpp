// Local notifications: the start-up permission flow, what a pause, resume and
// quit schedule or clear, and every fire time on a stepped calendar with a
// local time zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "game/nNotification/NotificationController.h"
#include "game/nNotification/NotificationHooks.h"
#include "game/nNotification/NotificationManager.h"
#include "platform/Device.h"
#include "platform/MainThread.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace gametest;
using namespace std::chrono;
using nGame::nData::PersistentData;
using nNotification::CheckEvents;
using nNotification::NotificationController;
using nNotification::NotificationHooks;
using platform::ScheduledNotification;

namespace {

constexpr int HOUR = 3600;

// A scheduled notice carries no type, so the full-lives one is recognised by its title. The three
// titles must match the configured texts exactly, emoji included; otherwise the notice would be
// counted under the 4-hour rule.
bool IsFullLives(const ScheduledNotification& n) {
    return n.title == "Full Lives 🎮" || n.title == "All fueled up! 🚀" || n.title == "You're back in action! ⚡";
}

// Gives the fire time in UTC, whatever local offset the calendar has. Texts in this form sort in
// time order, which TimesOf relies on.
std::string Iso(const ScheduledNotification& n) {
    return etc::DateTimeText::Format(etc::DateTime{duration_cast<microseconds>(n.fireTime.time_since_epoch())});
}

// Runs the controller against a fake service that records the calls made to it. The service and
// the hooks are static, so SetUp and TearDown both reset them; a hook left behind could refer to
// locals of a finished test.
class NotificationTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::MainThread::Install();
        NotificationHooks::Reset();
        fake = std::make_shared<platform::FakeNotificationService>();
        NotificationController::SetService(fake);
    }
    void TearDown() override {
        NotificationHooks::Reset();
        NotificationController::SetService(nullptr);
        GameFixture::TearDown();
    }

    // A controller through its start-up (permission, channel, texts, clear).
    NotificationController* Start() {
        auto* c = engine::GameObject::Create("NotificationController")->AddComponent<NotificationController>();
        // The controller draws from the fixture's stream through this pointer. It is set before
        // the first frame runs, so start-up already uses the fixed seed.
        c->random = &stream;
        Step(2);
        return c;
    }
    void Pause() { engine::Runtime::Get().SendApplicationPause(true); }
    void Resume() { engine::Runtime::Get().SendApplicationPause(false); }

    // Searches title and text, since an event's name may stand in either. It returns copies, which
    // stay valid when the service's list is rewritten.
    std::vector<ScheduledNotification> Containing(const std::string& text) const {
        std::vector<ScheduledNotification> out;
        for (auto& n : fake->scheduled)
            if (n.title.find(text) != std::string::npos || n.text.find(text) != std::string::npos) out.push_back(n);
        return out;
    }
    // Finds the type of a notice by comparing title and body with the configured contents. The
    // match is exact, so it suits fixed texts; a body whose {0} slot has been filled in would not
    // be found.
    std::vector<std::string> TimesOf(NotificationController& c, nNotification::NotificationType type) const {
        std::vector<std::string> out;
        for (auto& cfg : c.config)
            if (cfg.type == type)
                for (auto& n : fake->scheduled)
                    for (auto& content : cfg.contents)
                        if (n.title == content.title && n.text == content.body) out.push_back(Iso(n));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Every notice that takes part in the 4-hour rule, i.e. all but the full-lives one.
    void ExpectFourHoursApart() const {
        // Once the times are sorted, comparing neighbours is enough, because the smallest gap
        // always lies between two of them. The limit is 14400 seconds, and a list with fewer than
        // two entries passes.
        std::vector<int64_t> t;
        for (auto& n : fake->scheduled)
            if (!IsFullLives(n)) t.push_back(engine::Clock::UnixSeconds(n.fireTime));
        std::sort(t.begin(), t.end());
        for (size_t i = 1; i < t.size(); ++i)
            EXPECT_GE(t[i] - t[i - 1], 4 * HOUR) << "notices at " << t[i - 1] << " and " << t[i];
    }

    std::shared_ptr<platform::FakeNotificationService> fake;
    // The fixed seed makes the random choices repeat from run to run. Tests that need other draws
    // seed it again.
    engine::RandomStream stream{7};
};

TEST_F(NotificationTest, StartUpAsksPermissionsRegistersTheChannelAndClearsLeftovers) {
    // Sent straight to the service before a controller exists, so it stands for a notice that an
    // earlier run scheduled. Start-up has to remove it.
    fake->Send("left from last run", "x", calendar.UtcNow() + hours(5), "channel_id");
    NotificationController* c = Start();
    EXPECT_EQ(NotificationController::Instance(), c);
    EXPECT_EQ(fake->requestedPermissions, std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
    ASSERT_EQ(fake->groupsRegistered.size(), 1u);
    EXPECT_EQ(fake->groupsRegistered[0], std::make_pair(std::string("Main"), std::string("Main notifications")));
    ASSERT_EQ(fake->channels.size(), 1u);
    EXPECT_EQ(fake->channels[0].id, "channel_id");
    EXPECT_EQ(fake->channels[0].name, "Default Channel");
    EXPECT_EQ(fake->channels[0].description, "Generic notifications");
    EXPECT_EQ(fake->channels[0].groupId, "Main");
    EXPECT_EQ(fake->channels[0].importance, platform::Importance::Default);
    EXPECT_EQ(fake->authorizationRequests, 1);
    EXPECT_TRUE(fake->scheduled.empty());
    EXPECT_EQ(c->config.size(), 6u);

    // The next start: the service's own request is never made again; the runtime
    // permission is asked only while it is not granted.
    engine::Destroy(c->GetGameObject());
    Step();
    // Granted before the second start, so the list of runtime requests must stay at one entry. The
    // channel count still grows, because registration does not depend on the permission.
    fake->runtimePermission = true;
    Start();
    EXPECT_EQ(fake->authorizationRequests, 1);
    EXPECT_EQ(fake->requestedPermissions.size(), 1u);
    EXPECT_EQ(fake->channels.size(), 2u) << "the channel is registered at every start";
}

TEST_F(NotificationTest, OfflineRemindersAndDailyNudgesInALocalTimeZone) {
    // 21:00 local (UTC+7) on Wednesday; the evening time has passed. Lives are full.
    SetNow("2025-03-12T14:00:00Z");
    // Local times are 7 hours ahead, so 20:00 local appears below as 13:00Z and 08:00 local as
    // 01:00Z. The offset has to be set before the pause, which computes the fire times.
    calendar.SetLocalOffset(7 * HOUR);
    NotificationController* c = Start();
    Pause();

    using T = nNotification::NotificationType;
    // Offline reminders at 20:00 local 4, 7, 10 and 14 days after today, in content order.
    const std::vector<std::string> offline = {"2025-03-16T13:00:00Z", "2025-03-19T13:00:00Z", "2025-03-22T13:00:00Z",
                                              "2025-03-26T13:00:00Z"};
    EXPECT_EQ(TimesOf(*c, T::OfflineReminds), offline);
    // TimesOf sorts its result, so it cannot show which text got which day. The raw list can: the
    // offline reminders are posted first, and indexes 0 to 3 follow the order of the contents.
    EXPECT_EQ(fake->scheduled[0].title, "Miss Your Brainy Moves!");
    EXPECT_EQ(fake->scheduled[3].title, "Unlocked Exclusive Rewards! 🎁");
    // Mornings from tomorrow 08:00 local, one a day.
    EXPECT_EQ(TimesOf(*c, T::DailyMorning), (std::vector<std::string>{"2025-03-13T01:00:00Z", "2025-03-14T01:00:00Z",
                                                                      "2025-03-15T01:00:00Z", "2025-03-16T01:00:00Z"}));
    // Evenings from tomorrow 20:00; the fourth would meet the first offline reminder and moves a day on.
    EXPECT_EQ(TimesOf(*c, T::DailyEvening), (std::vector<std::string>{"2025-03-13T13:00:00Z", "2025-03-14T13:00:00Z",
                                                                      "2025-03-15T13:00:00Z", "2025-03-17T13:00:00Z"}));
    // The total is 4 offline reminders, 4 mornings and 4 evenings.
    EXPECT_EQ(fake->scheduled.size(), 12u) << "no full-lives notice with full lives, no events registered";
    for (auto& n : fake->scheduled)
        EXPECT_EQ(n.channelId, "channel_id");
    ExpectFourHoursApart();
}

TEST_F(NotificationTest, FullLivesTimeComesFromTheLivesState) {
    // The wait is the running countdown for the next life plus 1800 seconds for each further
    // missing one. With 0 of 5 lives and 600 seconds left that is 4 * 1800 + 600 = 7800. Without a
    // countdown the next life counts as a full 1800. With 2 of 5 lives no notice is made, although
    // lives are still missing.
    struct Case {
        int live, liveMax;
        std::optional<int> countdown;  // nullopt: no lives controller
        bool hook;
        int expectedSeconds;  // -1: no notice
    };
    const Case cases[] = {
        {0, 5, 600, true, 4 * 1800 + 600},
        {1, 5, 1200, true, 3 * 1800 + 1200},
        {1, 5, std::nullopt, false, 3 * 1800 + 1800},
        {0, 8, std::nullopt, true, 7 * 1800 + 1800},
        {2, 5, 600, true, -1},
    };
    NotificationController* c = Start();
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << k.live << "/" << k.liveMax);
        PersistentData::Live().SetValue(k.live);
        PersistentData::LiveMax().SetValue(k.liveMax);
        // An unset hook and a hook that returns nullopt are two separate ways to have no
        // countdown, and both must lead to the full 1800 seconds.
        if (k.hook)
            NotificationHooks::LiveWaitTime = [w = k.countdown] { return w; };
        else
            NotificationHooks::LiveWaitTime = nullptr;
        // Called once per case without clearing in between. Each call has to replace the previous
        // schedule, or the second case would find two full-lives notices.
        c->ScheduleAllNotifications();
        // The clock stands still during the loop, so subtracting the current time gives the wait
        // itself, which can be compared with the expected seconds.
        std::vector<int64_t> fullHeart;
        for (auto& n : fake->scheduled)
            if (IsFullLives(n))
                fullHeart.push_back(engine::Clock::UnixSeconds(n.fireTime) -
                                    engine::Clock::UnixSeconds(calendar.UtcNow()));
        if (k.expectedSeconds < 0)
            EXPECT_TRUE(fullHeart.empty());
        else
            EXPECT_EQ(fullHeart, std::vector<int64_t>{k.expectedSeconds});
    }
}

TEST_F(NotificationTest, EventNoticesGoToTheEveningOfTheEventsLocalDate) {
    // Worked through for the west case: Friday 00:00Z becomes Thursday 00:00Z, which at -5 hours
    // is Wednesday 19:00 local. The notice goes to Wednesday 20:00 local, which is Thursday
    // 01:00Z. In the last case 17:00Z is midnight only in local time, so no day is taken off and
    // it stays on the 15th.
    struct Case {
        int offsetHours;
        const char* instant;  // UTC
        const char* expected;
    };
    // Friday midnight UTC counts as Thursday; the local date is then taken in the device's zone.
    const Case cases[] = {
        {7, "2025-03-14T00:00:00Z", "2025-03-13T13:00:00Z"},   // east: Thursday 20:00 local
        {0, "2025-03-14T00:00:00Z", "2025-03-13T20:00:00Z"},   // UTC: Thursday
        {-5, "2025-03-14T00:00:00Z", "2025-03-13T01:00:00Z"},  // west: Wednesday 20:00 local
        {0, "2025-03-14T10:00:00Z", "2025-03-14T20:00:00Z"},   // not midnight: that day
        {7, "2025-03-14T17:00:00Z", "2025-03-15T13:00:00Z"},   // local midnight is no UTC midnight
    };
    NotificationController* c = Start();
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.offsetHours << "h " << k.instant);
        calendar.SetLocalOffset(k.offsetHours * HOUR);
        // Registered events add up, so the one from the previous case is dropped first; otherwise
        // its callback would be asked again.
        c->checkEndEvents.clear();
        // The time is captured by value because the callback runs later, when the notices are
        // scheduled.
        c->PushEndEvent(CheckEvents::IceQuest, [t = At(k.instant)] { return std::optional(t); });
        c->ScheduleAllNotifications();
        auto found = Containing("Ice Quest");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(Iso(found[0]), k.expected);
    }
}

TEST_F(NotificationTest, EventTextsNameTheSlotAndTheLogSaysWhenEachFires) {
    // The "will push at" line checked at the end is written through the game log, so logging is
    // switched on before the controller starts.
    GameLog::IsEnableLog = true;
    testsupport::LogCapture log;
    calendar.SetLocalOffset(7 * HOUR);
    NotificationController* c = Start();
    c->PushEndEvent(CheckEvents::Winstreak, [] { return std::optional(At("2025-03-14T10:00:00Z")); });
    c->PushRewardEvent(CheckEvents::MissionControl, [] { return std::optional(At("2025-03-17T10:00:00Z")); });
    c->ScheduleAllNotifications();

    auto streak = Containing("Winstreak");
    ASSERT_EQ(streak.size(), 1u);
    // The {0} slot in the configured text has to be replaced before the notice is posted; a
    // leftover one would be shown to the player.
    EXPECT_EQ(streak[0].text.find("{0}"), std::string::npos);
    auto temple = Containing("Mission Temple");
    ASSERT_EQ(temple.size(), 1u);
    // The name shown to the player is "Mission Temple", although the event's identifier is
    // MissionControl.
    EXPECT_EQ(temple[0].title, "Mission Temple! ✨");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Push Noti Event: Winstreak"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Push Noti Event: Mission Temple"));
    // The log gives the local time, unlike Iso: the event at 10:00Z is 17:00 local on the 14th, so
    // its evening is 20:00 that day, or 13:00Z.
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Noti: " + streak[0].title + " will push at: 2025-03-14 20:00:00"));
}

TEST_F(NotificationTest, ClashesKeepOneNoticePerEveningAndRewardsWinOverEnds) {
    NotificationController* c = Start();
    // All three events share one date and so compete for the same 20:00 slot.
    auto friday = [] { return std::optional(At("2025-03-14T10:00:00Z")); };
    c->PushRewardEvent(CheckEvents::BoatRace, friday);
    c->PushRewardEvent(CheckEvents::IceQuest, friday);
    c->PushEndEvent(CheckEvents::TreasureHunt, friday);
    std::set<std::string> winners;
    // Fixed seeds keep the outcome repeatable, while twenty of them give both reward events a
    // chance to come first. The controller sees each new seed because it holds a pointer to this
    // stream.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        stream.Seed(seed);
        c->ScheduleAllNotifications();
        size_t boat = Containing("Boat Race").size(), ice = Containing("Ice Quest").size();
        ASSERT_EQ(boat + ice, 1u) << "seed " << seed;
        // The assertion above guarantees that exactly one of the two was posted, so if it is not
        // the boat race it is the ice quest.
        winners.insert(boat ? "boat" : "ice");
        EXPECT_TRUE(Containing("Treasure Hunt").empty()) << "the reward notice took that evening";
        ExpectFourHoursApart();
    }
    EXPECT_EQ(winners.size(), 2u) << "the random order decides which event is announced";
}

TEST_F(NotificationTest, EventsWithNothingToAnnounceOrAlreadyPastAreSkipped) {
    SetNow("2025-03-12T21:00:00Z");  // the evening time has passed
    NotificationController* c = Start();
    // There are four ways to end up without a notice: a callback returning nullopt, the minimum
    // date, an evening already gone, and a null callback, which must be skipped rather than
    // called. For the wheel, 15:00Z leads to 20:00Z the same day, one hour before the current
    // time.
    c->PushRewardEvent(CheckEvents::BoatRace, [] { return std::nullopt; });
    c->PushRewardEvent(CheckEvents::IceQuest, [] { return std::optional(etc::DATE_TIME_MIN); });
    c->PushEndEvent(CheckEvents::LuckyWheel, [] { return std::optional(At("2025-03-12T15:00:00Z")); });
    c->PushEndEvent(CheckEvents::ScrewPass, nullptr);
    c->ScheduleAllNotifications();
    EXPECT_TRUE(Containing("Boat Race").empty());
    EXPECT_TRUE(Containing("Ice Quest").empty());
    EXPECT_TRUE(Containing("Lucky Wheel").empty()) << "this evening is already past; not moved to another day";
    EXPECT_TRUE(Containing("Screw Pass").empty());
}

TEST_F(NotificationTest, PauseSchedulesResumeClearsAndAQuitAfterAPauseLeavesNoDuplicates) {
    // With no lives left the full-lives notice joins the schedule, so a pause produces the largest
    // set.
    PersistentData::Live().SetValue(0);
    NotificationController* c = Start();
    c->PushEndEvent(CheckEvents::BoatRace, [] { return std::optional(At("2025-03-15T10:00:00Z")); });

    Pause();
    // A copy, because the quit rewrites the service's list.
    auto once = fake->scheduled;
    EXPECT_EQ(once.size(), 14u) << "4 offline, full lives, one event, 4 mornings, 4 evenings";
    engine::Runtime::Get().SendApplicationQuit();
    ASSERT_EQ(fake->scheduled.size(), once.size());
    // Multisets ignore the posting order but still count equal times, so a notice scheduled twice
    // would make the two differ.
    std::multiset<std::string> first, second;
    for (auto& n : once)
        first.insert(Iso(n));
    for (auto& n : fake->scheduled)
        second.insert(Iso(n));
    EXPECT_EQ(first, second);
    EXPECT_EQ(Containing("Boat Race").size(), 1u) << "the second pass is not blocked by the first pass's times";

    // Puts a notice into the list of shown ones by hand, because the resume must clear those as
    // well as the pending ones.
    fake->displayed.push_back(fake->scheduled[0]);
    Resume();
    EXPECT_TRUE(fake->scheduled.empty());
    EXPECT_TRUE(fake->displayed.empty());
    // These are the slots already taken, which the 4-hour rule checks against. If they outlived
    // the notices, the next pass would avoid evenings that are free again.
    EXPECT_TRUE(c->scheduledTimes.empty());
    EXPECT_EQ(fake->pauses, (std::vector<bool>{true, false})) << "the service hears of the pause and the return";
}

TEST_F(NotificationTest, AnAdOrPurchaseOnPauseSchedulesNothingButAQuitStillDoes) {
    Start();
    // Stays true to the end, so the quit below schedules although the hook still reports an ad or
    // purchase.
    bool busy = true;
    NotificationHooks::AdOrPurchaseInProgress = [&busy] { return busy; };
    Pause();
    EXPECT_TRUE(fake->scheduled.empty());
    Resume();
    // The resume has left the schedule empty, so whatever is found afterwards comes from the quit
    // alone.
    engine::Runtime::Get().SendApplicationQuit();
    EXPECT_FALSE(fake->scheduled.empty());
}

TEST_F(NotificationTest, TestNotiFiresFifteenSecondsFromNow) {
    NotificationController::TestNoti();  // no controller yet: nothing
    EXPECT_TRUE(fake->scheduled.empty());
    Start();
    NotificationController::TestNoti();
    ASSERT_EQ(fake->scheduled.size(), 1u);
    EXPECT_EQ(fake->scheduled[0].title, "Test Noti");
    EXPECT_EQ(fake->scheduled[0].text, "Notification Send After 15s 🔍");
    EXPECT_EQ(Iso(fake->scheduled[0]), "2025-03-12T10:00:15Z");
}

TEST_F(NotificationTest, TheDesktopServiceKeepsItsScheduleInTheDataFolderAndShowsDueOnesInGame) {
    testsupport::TempDir dir;
    platform::Device::ResetForTests();
    // Takes the place of the fake service and has to exist before the controller starts, so that
    // the schedule goes to the file in this folder.
    auto service = NotificationController::CreateService(dir.Str());
    NotificationController* c = Start();
    engine::Runtime::Get().SendApplicationQuit();
    const size_t count = service->Scheduled().size();
    EXPECT_GT(count, 0u);
    EXPECT_NE(dir.Read("notifications.json").find("Miss Your Brainy Moves!"), std::string::npos);
    // A second service opened on the same file reads the schedule back, as the next run of the
    // game would. An equal count shows that no entry was lost in the file.
    EXPECT_EQ(platform::LocalNotificationService(dir / "notifications.json").Scheduled().size(), count);

    // Clears the regular schedule so that the test notice is the only one that can fall due.
    c->CancelAllNotification();
    NotificationController::TestNoti();
    // One second more than the 15 second delay, so the notice is due when the next frame polls.
    AdvanceSeconds(16);
    Step();  // the frame polls the service
    EXPECT_EQ(platform::Device::Toasts(), std::vector<std::string>{"Test Noti - Notification Send After 15s 🔍"});
    platform::Device::ResetForTests();
}

TEST_F(NotificationTest, TheOlderManagerRegistersItsChannelAndPostsNothing) {
    auto* old = engine::GameObject::Create("NotificationManager")->AddComponent<nNotification::NotificationManager>();
    Step(2);
    EXPECT_TRUE(fake->requestedPermissions.empty()) << "its start does nothing";
    old->RequestAuthorization();
    EXPECT_EQ(fake->requestedPermissions, std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
    fake->runtimePermission = true;
    old->RequestAuthorization();
    EXPECT_EQ(fake->requestedPermissions.size(), 1u) << "granted: not asked again";
    old->RegisterNotificationChannel();
    ASSERT_EQ(fake->channels.size(), 1u);
    EXPECT_EQ(fake->channels[0].id, "default_channel");
    EXPECT_EQ(fake->channels[0].name, "Default Channel");
    EXPECT_EQ(fake->channels[0].description, "Generic notifications");
    EXPECT_EQ(fake->channels[0].importance, platform::Importance::Default);
    // The last argument is a delay in hours: 10:00 plus 2 gives 12:00. The notice is returned to
    // the caller instead of being handed to the service.
    const ScheduledNotification n = old->SendNotification("Hi", "Come back", 2);
    EXPECT_EQ(n.title, "Hi");
    EXPECT_EQ(Iso(n), "2025-03-12T12:00:00Z");
    EXPECT_TRUE(fake->Scheduled().empty()) << "built, never posted";
}

}  // namespace
