// The remote settings against the real stand-in: values from a JSON file and
// from a loopback HTTP server started by the test; an unreachable server and a
// garbage answer leave the game on its defaults and its cache.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RemoteConfigTestSupport.h"
#include "engine/PlayerPrefs.h"

using namespace gametest;

namespace {

constexpr const char* REMOTE_JSON = R"({"interstitialAds_Interval": 25, "tournament_active": "30",
    "boat_race": "{\"levelUnlock\": 15}", "cheat_code": "open-sesame"})";

class LoopbackServer {
public:
    LoopbackServer() {
        server.Get("/remote.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(REMOTE_JSON, "application/json");
        });
        server.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>maintenance</html>", "text/html");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Bounded: the listener thread starts at once or the test fails below.
        for (int i = 0; i < 2000 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// A loopback port that was free a moment ago: bound to an ephemeral port, then closed.
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

class RemoteConfigLiveServiceTest : public RemoteConfigFixture {
protected:
    // Steps frames until the first fetch has completed (the HTTP reply comes from a worker
    // thread), for at most a few seconds of real time.
    void BootAndWait(const std::string& source) {
        auto service = std::make_shared<platform::LocalRemoteConfigService>(source);
        bool done = false;
        Control::SetService(service);
        control = engine::GameObject::Create("RemoteConfigControl")->AddComponent<Control>();
        control->OnFetchDone = [&] { done = true; };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done) << "the fetch did not complete in time";
    }
    void ExpectDefaultsAndCache() {
        EXPECT_FALSE(control->IsDataFetched());
        EXPECT_EQ(Control::interstitialAds_Interval, 20);
        EXPECT_EQ(Control::tournament_active, 18);
        EXPECT_EQ(Control::battle_pass, 1) << "the cached value";
        EXPECT_EQ(Control::listLevelDatas.size(), 494u);
        EXPECT_EQ(control->GetRemoteConfigData("boat_race", "mine"), "mine");
    }
    void ExpectFetched() {
        ASSERT_TRUE(control->IsDataFetched());
        EXPECT_EQ(Control::interstitialAds_Interval, 25);
        EXPECT_EQ(Control::tournament_active, 30);
        EXPECT_EQ(Control::boatRace.levelUnlock, 15);
        EXPECT_EQ(Control::cheatCode, "open-sesame");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("tournament_active", 0), 30);
    }
};

TEST_F(RemoteConfigLiveServiceTest, ValuesComeFromAJsonFile) {
    auto dir = std::filesystem::temp_directory_path() / ("remote-live-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "remote.json").string();
    std::ofstream(file) << REMOTE_JSON;
    BootAndWait(file);
    ExpectFetched();
    std::filesystem::remove_all(dir);
}

TEST_F(RemoteConfigLiveServiceTest, ValuesComeFromALoopbackServer) {
    LoopbackServer server;
    BootAndWait(server.Url("/remote.json"));
    ExpectFetched();
}

TEST_F(RemoteConfigLiveServiceTest, AGarbageAnswerOrNoServerLeavesDefaultsAndCache) {
    LoopbackServer server;
    // A port that nothing listens on: bind one and let it go again.
    int closedPort = FreePort();
    ASSERT_GT(closedPort, 0);
    for (const std::string& source :
         {server.Url("/garbage"), server.Url("/missing"), "http://127.0.0.1:" + std::to_string(closedPort) + "/x"}) {
        SCOPED_TRACE(source);
        Control::ResetToCompiledDefaults();
        engine::PlayerPrefs::SetInt("battle_pass", 1);
        BootAndWait(source);
        ExpectDefaultsAndCache();
        engine::DestroyImmediate(control->GetGameObject());
    }
}

}  // namespace
