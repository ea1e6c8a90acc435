// The device-country check against a loopback geolocation server, on stepped
// clocks: what each answer stores, what a device in China stops sending, the
// back-off between failed tries and its cap, and the endpoint rules.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameFixture.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/CheckLocationManager.h"
#include "game/Tracker/AppEventTracker.h"
#include "platform/Attribution.h"
#include "platform/MainThread.h"
#include "platform/Settings.h"
#include "support/AdFakes.h"
#include "support/LogCapture.h"
#include "vexa/core/HookFacades.h"

using Ads::CheckLocationManager;

namespace {

constexpr const char* FAILED = "Get location info false";

// Answers each path with a fixed status and body; "/hang" answers only once released.
class GeolocationServer {
public:
    // The handlers are registered and the port is bound before the thread starts, so Url() has a
    // real port as soon as the constructor returns. The system picks a free port, so no fixed
    // number can clash with another process.
    GeolocationServer() {
        for (const auto& [path, status, body] : std::vector<std::tuple<std::string, int, std::string>>{
                 {"/cn", 200, R"({"country":"CN","city":"Beijing"})"},
                 {"/cn-lower", 200, R"({"country":"cn"})"},
                 {"/us", 200, R"({"country":"US"})"},
                 {"/empty", 200, ""},
                 {"/not-a-code", 200, R"({"country":"C1"})"},
                 {"/no-country", 200, R"({"country":""})"},
                 {"/huge", 200, R"({"country":"US","pad":")" + std::string(20 * 1024, 'x') + R"("})"},
                 {"/error", 500, R"({"country":"US"})"},
                 {"/garbage", 200, "<html>rate limited</html>"},
             }) {
            // Status and body are captured by value, because the handler outlives the temporary
            // list this loop runs over.
            server.Get(path, [this, status, body](const httplib::Request&, httplib::Response& res) {
                ++requests;
                res.status = status;
                res.set_content(body, "application/json");
            });
        }
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            std::unique_lock lock(mutex);
            // The wait gives up the mutex, so the destructor can take it to set the flag. Without
            // a release the handler still answers after 5 s of real time, so it cannot block for
            // good.
            released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
            res.set_content(R"({"country":"US"})", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Polls about once a millisecond, up to 2000 times, so a test does not send its request
        // before the server is accepting.
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The hanging handler has to be let go before stop() and join(): the listening thread ends
    // only when its running handlers have returned, so the join would otherwise sit out the rest
    // of the 5 s.
    ~GeolocationServer() {
        {
            // The flag changes under the mutex, so a handler that has just found it false cannot
            // go to sleep after the notification and miss it.
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Atomic because the handlers count on the server's threads while the test reads and resets it
    // on its own.
    std::atomic<int> requests{0};

private:
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    int port = 0;
};

class CheckLocationTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        platform::MainThread::Install();
        // Settings are shared by the whole process. They are reset here before being declared and
        // again in TearDown, so the endpoint one test overrides does not reach the next.
        platform::Settings::ResetForTests();
        CheckLocationManager::DeclareSettings();
        // The fixture shares ownership of the fake, so a test can read its request count after it
        // has been handed to the platform layer. Each test starts with a new one.
        attribution = std::make_shared<adfakes::CountingAttribution>();
        platform::Attribution::Set(attribution);
    }
    void TearDown() override {
        platform::Attribution::Set(nullptr);
        platform::Settings::ResetForTests();
        GameFixture::TearDown();
    }

    // Starts the check on `url` and steps past its first wait, so the first request is out.
    CheckLocationManager* StartCheck(const std::string& url) {
        // The endpoint is overridden before the check starts, so no part of the check can see an
        // earlier address.
        platform::Settings::Override(CheckLocationManager::URL_SETTING, url);
        CheckLocationManager::CheckChinaLocation();
        // The extra second, four frames, puts the clock clearly past the end of the wait instead
        // of right on it.
        Advance(CheckLocationManager::FIRST_WAIT_SECONDS + 1);
        return CheckLocationManager::Instance();
    }
    // Game and real time in frames of a quarter second (a frame's time is capped at a third).
    void Advance(double seconds) { Step(static_cast<int>(std::lround(seconds / 0.25)), 0.25); }
    // Frames with no time passing until the reply has been handled (the reply comes from a
    // worker thread), for at most a few seconds of real time.
    void AwaitReply(CheckLocationManager* m) {
        // The deadline uses the real clock, since the stepped one stands still in this loop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (m->IsWaitingForReply() && std::chrono::steady_clock::now() < deadline) {
            // A zero-length frame lets the reply be handled without using up any of the back-off,
            // so callers can measure the next wait exactly from here.
            Step(1, 0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, with the
        // failure recorded.
        ASSERT_FALSE(m->IsWaitingForReply()) << "no reply handled in time";
    }

    std::shared_ptr<adfakes::CountingAttribution> attribution;
};

TEST_F(CheckLocationTest, ChinaStopsGameAnalyticsButNotTheSdksOwnEvents) {
    GeolocationServer server;
    for (const char* path : {"/cn", "/cn-lower"}) {
        SCOPED_TRACE(path);
        engine::Runtime::Reset();
        // The results are static and would outlive the first path. Left set by "/cn", they would
        // let "/cn-lower" pass without its answer being read.
        CheckLocationManager::IsLocationChina = false;
        CheckLocationManager::LocationCode.clear();
        tracker = engine::GameObject::Create("Tracker")->AddComponent<Analytics::TrackerController>();
        tracker->Init();
        // Drops whatever the tracker sent while starting, so the count below covers only the two
        // events pushed after the answer.
        analytics->Clear();
        CheckLocationManager* m = StartCheck(server.Url(path));
        AwaitReply(m);

        EXPECT_TRUE(CheckLocationManager::IsLocationChina);
        // The code is stored in lower case, so "CN" and "cn" must both end up as "cn".
        EXPECT_EQ(CheckLocationManager::LocationCode, "cn");
        EXPECT_TRUE(Vexa::AntiCheat::IsCheater()) << "the SDK's attribution and ad revenue stop too";
        // The coin event has to be dropped and the ad event let through. Checking the count and
        // the name together shows which of the two got out.
        Analytics::AppEventTracker::PushEvent_Coin(true, 10, "shop");
        tracker->LogEvent("ad_track", {{"action_name", std::string("show")}});
        ASSERT_EQ(analytics->Events().size(), 1u);
        EXPECT_EQ(analytics->Events()[0].name, "ad_track");
    }
}

TEST_F(CheckLocationTest, AnotherCountryIsKeptAndSegmentsOnceMore) {
    GeolocationServer server;
    engine::GameObject::Create("AdsManager")->AddComponent<Ads::AdsManager>();
    CheckLocationManager* m = StartCheck(server.Url("/us"));
    AwaitReply(m);
    EXPECT_FALSE(CheckLocationManager::IsLocationChina);
    EXPECT_EQ(CheckLocationManager::LocationCode, "us");
    EXPECT_FALSE(Vexa::AntiCheat::IsCheater());
    EXPECT_EQ(attribution->requests, 1) << "the campaign segmentation ran again";
    // An hour is four times the longest retry wait of 900 s, so a repeated request would have gone
    // out by then.
    Advance(3600);
    EXPECT_EQ(server.requests, 1) << "one answer is enough for the run";
}

TEST_F(CheckLocationTest, AFailedAnswerIsLoggedOnceStoresNothingAndIsRetried) {
    GeolocationServer server;
    // Some of these bodies do name a valid country: "/error" must fail on its status alone and
    // "/huge" on its size of over 20 KiB. "/not-a-code" has two characters, but one is a digit.
    for (const char* path : {"/empty", "/not-a-code", "/no-country", "/huge", "/error", "/garbage", "/hang"}) {
        SCOPED_TRACE(path);
        engine::Runtime::Reset();
        server.requests = 0;
        // A new capture for each path, so the single expected warning belongs to that path.
        testsupport::LogCapture log;
        CheckLocationManager* m = StartCheck(server.Url(path));
        // The hanging server is given up on when the try's 10 s are over.
        for (int i = 0; std::string(path) == "/hang" && m->IsWaitingForReply() && i < 60; ++i)
            Advance(0.25);
        AwaitReply(m);

        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, FAILED));
        EXPECT_EQ(CheckLocationManager::LocationCode, "");
        EXPECT_FALSE(CheckLocationManager::IsLocationChina);
        EXPECT_EQ(m->Tries(), 1);
        // 28 s after the reply is still inside the 30 s wait. The 3 s that follow bring it to 31
        // s, when the second try must be out.
        Advance(28);
        EXPECT_EQ(m->Tries(), 1) << "the next try waits 30 s";
        Advance(3);
        EXPECT_EQ(m->Tries(), 2);
    }
}

TEST_F(CheckLocationTest, RetriesBackOffToFifteenMinutesAndStopAfterEightTries) {
    GeolocationServer server;
    testsupport::LogCapture log;
    CheckLocationManager* m = StartCheck(server.Url("/garbage"));
    // The wait doubles from 30 s up to 480 s. The next doubling would be 960 s, so it is capped at
    // 900. Eight tries have seven waits between them.
    const std::vector<int> waits = {30, 60, 120, 240, 480, 900, 900};
    for (size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        AwaitReply(m);
        ASSERT_EQ(m->Tries(), static_cast<int>(i) + 1);
        // Each round stops 2 s short of the wait and then steps 3 s, so the try must start within
        // that window. For 120 s it is checked at 118 s and again at 121 s.
        Advance(waits[i] - 2);
        EXPECT_EQ(m->Tries(), static_cast<int>(i) + 1);
        Advance(3);
    }
    // The loop ends with the eighth request just sent, so its reply still has to be handled before
    // the totals are compared.
    AwaitReply(m);
    EXPECT_EQ(m->Tries(), CheckLocationManager::MAX_TRIES);
    // Three hours is twelve times the longest wait, enough to show that the check has really
    // stopped.
    Advance(3 * 3600);
    EXPECT_EQ(m->Tries(), CheckLocationManager::MAX_TRIES);
    EXPECT_EQ(server.requests, CheckLocationManager::MAX_TRIES);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), CheckLocationManager::MAX_TRIES) << "one line a try";
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no more tries this run"));
    EXPECT_EQ(CheckLocationManager::LocationCode, "");
}

TEST_F(CheckLocationTest, WithoutAnEndpointOrWithAnUnsafeOneNoRequestIsMade) {
    GeolocationServer server;
    // 127.0.0.1 written as one number: not a form the rule admits, and should it ever be
    // admitted the request still stays on this machine.
    const std::string unsafe = "http://2130706433:" + server.Url("/us").substr(std::string("http://127.0.0.1:").size());
    for (const std::string& url : {std::string(), unsafe}) {
        SCOPED_TRACE(url);
        engine::Runtime::Reset();
        testsupport::LogCapture log;
        CheckLocationManager* m = StartCheck(url);
        // Long enough for the 30 s and 60 s waits one after the other, so a refused address is
        // seen not to be tried later either.
        Advance(120);
        EXPECT_EQ(m->Tries(), 0);
        // Having no endpoint is a normal setup and stays silent, while an endpoint that is refused
        // gets exactly one warning.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), url.empty() ? 0 : 1);
    }
    EXPECT_EQ(server.requests, 0);
    EXPECT_EQ(CheckLocationManager::LocationCode, "");
}

TEST(CheckLocationRules, OnlyHttpsOrLoopbackHttpIsAsked) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://geo.example.com/json", true},
        {"https://geo.example.com", true},
        {"http://127.0.0.1:8080/json", true},
        {"http://127.1.2.3/json", true},
        {"http://localhost/json", true},
        {"http://LOCALHOST:99", true},
        {"http://[::1]:8080/json", true},
        {"http://geo.example.com/json", false},
        {"http://10.0.0.1/json", false},
        {"http://127.evil.example/json", false},
        {"http://127.0.0.1.evil.example/json", false},
        {"http://2130706433/json", false},
        {"http://127.0.0.1@evil.example/json", false},
        {"https://user@geo.example.com/json", false},
        {"ftp://geo.example.com/json", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(CheckLocationManager::IsAllowedUrl(url), allowed);
    }
}

}  // namespace
