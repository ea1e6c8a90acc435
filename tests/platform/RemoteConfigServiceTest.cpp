/*
 * Checks how remote configuration values travel from a source to the reader: Fetch loads them, a
 * callback reports the result on a later frame, and Activate makes them visible. Until then, and
 * after a failed fetch, reads fall back to what SetDefaults supplied. The sources are mostly small
 * files written to a per-process directory, and Step drives the frames on which results arrive.
 * The last test covers the conversion from text to number alone and needs no engine fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/MainThread.h"
#include "platform/RemoteConfigService.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class RemoteService : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MainThread::Install();
        // The process id keeps test processes running at the same time out of each other's
        // directory, which TearDown deletes whole.
        dir = std::filesystem::temp_directory_path() / ("rc-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineFixture::TearDown();
    }
    std::string Write(const std::string& name, const std::string& text) {
        auto p = dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a service can open the path.
        std::ofstream(p) << text;
        return p.string();
    }
    std::filesystem::path dir;
};

TEST_F(RemoteService, FetchFromAFileCompletesOnALaterFrameAndActivates) {
    LocalRemoteConfigService svc(Write("remote.json", R"({"interstitialAds_Interval": 30, "giftcode": "[]"})"));
    svc.SetDefaults({{"interstitialAds_Interval", "20"}, {"levelRateData", "3|8|15"}});
    EXPECT_EQ(svc.GetValue("interstitialAds_Interval").LongValue(), 20);
    EXPECT_EQ(svc.GetValue("interstitialAds_Interval").source, ValueSource::Default);
    bool done = false;
    // Starts at a value the test does not expect, so Completed can only have come from the
    // callback.
    TaskState state = TaskState::Canceled;
    svc.Fetch(0, [&](TaskState s) {
        done = true;
        state = s;
    });
    EXPECT_FALSE(done) << "never inside the call";
    Step();
    ASSERT_TRUE(done);
    EXPECT_EQ(state, TaskState::Completed);
    EXPECT_EQ(svc.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(svc.GetValue("interstitialAds_Interval").LongValue(), 20) << "fetched values wait for activation";
    svc.Activate();
    EXPECT_EQ(svc.GetValue("interstitialAds_Interval").LongValue(), 30);
    EXPECT_EQ(svc.GetValue("giftcode").text, "[]");
    EXPECT_EQ(svc.GetValue("levelRateData").text, "3|8|15");
    // Keys is the union of both sets: one key in defaults and file, one only in the file, one only
    // in the defaults.
    EXPECT_EQ(svc.Keys().size(), 3u);
}

TEST_F(RemoteService, FailuresKeepTheDefaultsAndSayWhy) {
    struct Case {
        const char* name;
        std::string source;
    };
    std::vector<Case> cases = {{"no source", ""},
                               {"missing file", (dir / "absent.json").string()},
                               {"not an object", Write("bad.json", "[1,2")},
                               {"unsupported scheme", "ftp://example.invalid/x"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalRemoteConfigService svc(c.source);
        svc.SetDefaults({{"k", "1"}});
        // Starts as Completed, the opposite of the expected result, so a callback that never ran
        // would fail the check.
        TaskState state = TaskState::Completed;
        svc.Fetch(0, [&](TaskState s) { state = s; });
        Step();
        // The unsupported scheme goes through HTTP on a worker thread; give it a few frames.
        for (int i = 0; i < 200 && svc.Info().lastFetchStatus == LastFetchStatus::Pending; ++i)
            Step();
        EXPECT_EQ(state, TaskState::Faulted);
        EXPECT_EQ(svc.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(svc.Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_FALSE(svc.Info().failureDetail.empty());
        // Activating after a failed fetch must not wipe the defaults: k still reads 1.
        svc.Activate();
        EXPECT_EQ(svc.GetValue("k").LongValue(), 1);
    }
}

TEST_F(RemoteService, SecondFetchInsideTheIntervalIsThrottled) {
    // The second argument is the minimum interval in seconds. Both fetches happen within a few
    // frames, far inside 3600 s, so the second is refused even though the first one succeeded.
    LocalRemoteConfigService svc(Write("r.json", R"({"a": 1})"), 3600);
    svc.Fetch(0, [](TaskState) {});
    Step();
    svc.Fetch(0, [](TaskState) {});
    Step();
    EXPECT_EQ(svc.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(svc.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(svc.Info().throttledEndTime, engine::Clock::UtcNow());
}

TEST(ConfigValueRead, NumbersFromText) {
    struct Case {
        std::string text;
        int64_t asLong;
    };
    // Text without a leading number reads as 0 and a fraction is cut, so 2.9 gives 2. 4294967297
    // is 2^32 + 1 and would come back as 1 if the value passed through 32 bits.
    for (auto& c :
         std::vector<Case>{{"42", 42}, {"-7", -7}, {"", 0}, {"abc", 0}, {"4294967297", 4294967297LL}, {"2.9", 2}}) {
        EXPECT_EQ(ConfigValue{c.text}.LongValue(), c.asLong) << c.text;
    }
}

}  // namespace
