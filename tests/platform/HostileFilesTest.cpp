// The data folder's files written by hand, by another build or by a hostile
// tester: each reader falls back to its defaults, says so once, and keeps the
// file aside for whoever looks into it.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "platform/AdProfile.h"
#include "platform/Device.h"
#include "platform/MainThread.h"
#include "platform/Notifications.h"
#include "platform/RemoteConfigService.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Lists the full paths of the files whose name starts with `name` + ".corrupt-". Searching
// backwards from position 0 can match only at the very start, so rfind serves as a prefix test
// here.
std::vector<std::string> KeptAside(const testsupport::TempDir& dir, const std::string& name) {
    std::vector<std::string> kept;
    for (auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().rfind(name + ".corrupt-", 0) == 0) kept.push_back(e.path().string());
    return kept;
}

// The brackets balance, so this is well-formed JSON with 100,000 arrays inside one another. A
// reader that refuses it does so for its depth, not for a syntax error.
const std::string DEEP = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";

class HostileFiles : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MainThread::Install();
        // This moment lies before the 1,900,000,000 used as a fire time below, so those
        // notifications are still to come. The calendar stands still unless a test moves it, which
        // lets times be compared exactly.
        calendar.Set(engine::Clock::FromUnixSeconds(1'800'000'000));
        Device::ResetForTests();
    }
    void TearDown() override {
        Device::ResetForTests();
        EngineFixture::TearDown();
    }
    testsupport::TempDir dir;
};

TEST_F(HostileFiles, AnUnreadableScheduleStartsEmptyAndIsKeptAside) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"bad JSON", "{"},
        {"nested too deep", DEEP},
        {"a list, not an object", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty folder, since a file kept aside by the case before would
        // raise the count checked below.
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        dir.Write("notifications.json", c.text);
        // The capture has to exist before the service, because the constructor is what reads the
        // file and logs the warning.
        testsupport::LogCapture log;
        LocalNotificationService svc(dir / "notifications.json");
        EXPECT_TRUE(svc.Scheduled().empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        auto kept = KeptAside(dir, "notifications.json");
        ASSERT_EQ(kept.size(), 1u);
        // The kept file must hold the original text byte for byte, so that what was wrong with it
        // can still be seen.
        EXPECT_EQ(dir.Read(fs::path(kept[0]).filename().string()), c.text);
    }
}

TEST_F(HostileFiles, ScheduleMembersOfTheWrongTypeOrRangeAreSkippedNotThrown) {
    const std::string future = "1900000000";
    // Each member is judged by itself: the text in "nextId" and the number 7 in "granted" are
    // passed over, while "POST" beside it still counts. Of the six scheduled entries, ids 2 and 3
    // stay scheduled, id 5 is delivered, and the other three are dropped.
    dir.Write("notifications.json", R"({"nextId": "x", "granted": [7, "POST"], "scheduled": [
        {"id": "a", "title": "t", "text": "x", "channel": "c", "fire": )" +
                                        future + R"(},
        {"id": 2, "title": 5, "text": 7, "channel": "c", "fire": )" +
                                        future + R"(},
        {"id": 2147483647, "title": "t", "text": "x", "channel": "c", "fire": )" +
                                        future + R"(},
        {"id": 3, "title": "kept", "text": "x", "channel": "c", "fire": 99999999999999999},
        {"id": 5, "title": "gone", "text": "x", "channel": "c", "fire": "soon"},
        "not an object"]})");
    LocalNotificationService svc(dir / "notifications.json");
    svc.RegisterChannel({"c", "C", "", ""});
    auto s = svc.Scheduled();
    ASSERT_EQ(s.size(), 2u) << "a text id and the id that would overflow the next one are dropped";
    EXPECT_EQ(s[0].id, 2);
    EXPECT_EQ(s[0].title, "") << "a title of another type reads as empty";
    EXPECT_EQ(s[1].title, "kept");
    // A time beyond what the clock can hold is cut down to its last second, so the entry stays
    // scheduled instead of being lost.
    EXPECT_EQ(engine::Clock::UnixSeconds(s[1].fireTime), engine::Clock::MAX_UNIX_SECONDS);
    ASSERT_EQ(svc.Displayed().size(), 1u) << "an unreadable time is long past: delivered while away";
    EXPECT_EQ(svc.Displayed()[0].id, 5);
    EXPECT_TRUE(svc.HasUserAuthorizedPermission("POST"));
    // The file gave no usable "nextId", so the counter is taken from the ids that were read: the
    // highest is 5, on the delivered notification, and the next one is 6.
    EXPECT_EQ(svc.Send("n", "x", calendar.UtcNow() + std::chrono::hours(1), "c"), 6);
}

TEST_F(HostileFiles, NotificationIdsNeverOverflow) {
    dir.Write("notifications.json",
              R"({"nextId": 2147483646, "scheduled": [{"id": 1, "title": "t", "channel": "c", "fire": 1900000000}]})");
    LocalNotificationService svc(dir / "notifications.json");
    svc.RegisterChannel({"c", "C", "", ""});
    const auto later = calendar.UtcNow() + std::chrono::hours(1);
    // 2147483646 is one below the largest int. It can still be handed out, but counting on past it
    // would leave no room for a next id, so the counter starts over. Id 1 is taken by the
    // scheduled entry, which makes the following one 2.
    EXPECT_EQ(svc.Send("a", "", later, "c"), 2147483646);
    EXPECT_EQ(svc.Send("b", "", later, "c"), 2) << "ids start over below the ones in use";
}

TEST_F(HostileFiles, AnInstallTimeTheClockCannotHoldStartsAgainNow) {
    // Four ways to lose the time: too large, negative, not a number, and a file that is no JSON at
    // all. All of them end in the same fresh start.
    for (const char* text :
         {R"({"firstInstall": 99999999999999})", R"({"firstInstall": -5})", R"({"firstInstall": "yesterday"})", "{"}) {
        SCOPED_TRACE(text);
        fs::remove_all(dir.path);
        fs::create_directories(dir.path);
        dir.Write("install.json", text);
        Device::ResetForTests();
        Device::Init(dir.Str());
        EXPECT_EQ(Device::FirstInstallTime(), calendar.UtcNow());
        EXPECT_EQ(KeptAside(dir, "install.json").size(), 1u);
        // The fresh file reads back next start.
        Device::ResetForTests();
        // With the clock an hour further on, a time read from the new file lies one hour back,
        // while a second fresh start would give the present moment. The check below tells the two
        // apart.
        calendar.Advance(std::chrono::hours(1));
        Device::Init(dir.Str());
        EXPECT_EQ(Device::FirstInstallTime(), calendar.UtcNow() - std::chrono::hours(1));
    }
}

TEST_F(HostileFiles, AnUnreadableAdProfileGivesTheBuiltInOneAndIsKeptAside) {
    dir.Write("ad-profile.json", DEEP);
    AdProfile p = AdProfile::Load(dir / "ad-profile.json");
    // One field stands for the whole profile here: the banner height has to match the built-in
    // one.
    EXPECT_EQ(p.bannerHeight, AdProfile::Default().bannerHeight);
    EXPECT_EQ(KeptAside(dir, "ad-profile.json").size(), 1u);
}

TEST_F(HostileFiles, RemoteValuesPastTheCapsAreAFailedFetchNotACrash) {
    dir.Write("deep.json", DEEP);
    // Seven bytes before the x's and two after them put this file 9 bytes over the cap. It is
    // valid JSON otherwise, so only its size can make the fetch fail.
    dir.Write("big.json",
              "{\"a\": \"" + std::string(LocalRemoteConfigService::REMOTE_VALUES_LIMITS.maxBytes, 'x') + "\"}");
    dir.Write("ok.json", R"({"level_manager": [{"id_level": 3}], "flag": true})");
    // "/dev/zero" never reaches an end, so the read has to stop at the cap by itself; a reader
    // that waited for the end of the file would hang the test.
    const struct {
        std::string source;
        bool ok;
    } cases[] = {{dir / "deep.json", false}, {dir / "big.json", false}, {"/dev/zero", false}, {dir / "ok.json", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        LocalRemoteConfigService svc(c.source);
        // Stays empty until the callback runs, which keeps "no answer came" apart from "the fetch
        // failed". The answer is queued for the main thread, so it shows up only after the Drain
        // below.
        std::optional<TaskState> state;
        svc.Fetch(0, [&](TaskState s) { state = s; });
        MainThread::Drain();
        ASSERT_TRUE(state);
        EXPECT_EQ(*state == TaskState::Completed, c.ok);
        if (c.ok) {
            // The fetched values are read after Activate. Each comes back as text: the boolean as
            // "true", the list as compact JSON without the space that the file has after its
            // colon.
            svc.Activate(nullptr);
            EXPECT_EQ(svc.GetValue("flag").text, "true");
            EXPECT_EQ(svc.GetValue("level_manager").text, R"([{"id_level":3}])");
        } else {
            EXPECT_FALSE(svc.Info().failureDetail.empty());
        }
    }
}

}  // namespace
