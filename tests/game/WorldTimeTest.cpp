// The world-time probe against a server on this machine: a good answer, a
// failed status, garbage, an oversized body, silence; off while the setting is
// empty; a plain-http address elsewhere refused.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "game/etc/TimeManager.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace {

// Answers every connection on 127.0.0.1 with one fixed reply, or never (silent).
class OneReplyServer {
public:
    // The address is zeroed, so the port is 0 and the system picks a free one. Servers built one
    // after another or in parallel runs therefore do not collide.
    explicit OneReplyServer(std::optional<std::string> reply) : reply(std::move(reply)) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 16);
        // The chosen port is known only after bind(), so it is read back here for Url().
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // The member is named through this because the parameter of the same name has been moved
        // from. Without a reply no thread starts: the system still completes connections from the
        // listen queue, but nothing ever answers them.
        if (this->reply) serving = std::thread([this] { Serve(); });
    }
    // The order matters: shutdown() wakes a thread blocked in accept(), join() waits until it is
    // done, and only then is the descriptor closed. Closing first could leave the thread using a
    // number the system has given away again.
    ~OneReplyServer() {
        stop = true;
        ::shutdown(fd, SHUT_RDWR);
        if (serving.joinable()) serving.join();
        ::close(fd);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/api/timezone/Etc/UTC"; }
    int requests() const { return served; }

private:
    // Takes at most eight connections, one after another, and reads each request with a single
    // recv() whose content is ignored.
    void Serve() {
        for (int n = 0; n < 8 && !stop; ++n) {
            int c = ::accept(fd, nullptr, nullptr);
            if (c < 0) return;
            char request[4096];
            (void)::recv(c, request, sizeof request, 0);
            // Counted before the reply goes out, so a client that has its answer can rely on being
            // included in requests().
            ++served;
            (void)::send(c, reply->data(), reply->size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::optional<std::string> reply;
    int fd = -1, port = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> served{0};
    std::thread serving;
};

std::string Http200(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class WorldTime : public ::testing::Test {
protected:
    // Drops the override, so the next test does not inherit the address of a server that is gone.
    void TearDown() override { platform::Settings::ResetForTests(); }
};

// Success and every kind of failure come back as a line of text, never as an empty result. In the
// first case 07:15 at +01:00 has to come out as 06:15 UTC with its microseconds kept.
TEST_F(WorldTime, EachKindOfAnswerGivesItsOneLine) {
    struct Case {
        const char* what;
        std::optional<std::string> reply;
        const char* line;  // the start of the line logged
    };
    const Case cases[] = {
        {"200", Http200(R"({"datetime":"2025-03-03T07:15:02.123456+01:00","timezone":"Etc/UTC"})"),
         "Current time (from internet): 2025-03-03T06:15:02.123456Z"},
        {"500", std::string("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"),
         "Error fetching internet time: Failed to fetch internet time. Status code: 500"},
        {"garbage", Http200("<html>hello</html>"), "Error fetching internet time: "},
        {"no datetime in it", Http200(R"({"datetime":"yesterday"})"), "Error fetching internet time: "},
        {"20 KiB", Http200("{\"datetime\":\"" + std::string(20 * 1024, '9') + "\"}"), "Error fetching internet time: "},
        {"silence", std::nullopt, "Error fetching internet time: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneReplyServer server(c.reply);
        platform::Settings::Override(etc::TimeManager::URL_SETTING, server.Url());
        // The one-second limit is what ends the silent case.
        std::optional<std::string> line = etc::TimeManager::GetInternetTimeBlocking(1.0);
        ASSERT_TRUE(line.has_value());
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(line->rfind(c.line, 0), 0u) << *line;
        // These cases fix only the prefix, so the line must also be longer than it, which means
        // that a reason follows.
        if (std::string(c.line) == "Error fetching internet time: ")
            EXPECT_GT(line->size(), std::string(c.line).size()) << "says why";
    }
}

TEST_F(WorldTime, AnEmptySettingSendsNothingAndPlainHttpElsewhereIsRefused) {
    // A working server runs throughout, so its request count of 0 at the end shows that nothing
    // was sent to it.
    OneReplyServer server(Http200(R"({"datetime":"2025-03-03T06:00:00Z"})"));
    platform::Settings::Override(etc::TimeManager::URL_SETTING, "");
    EXPECT_FALSE(etc::TimeManager::GetInternetTimeBlocking(1.0).has_value());
    // The non-blocking variant must decline as well and leave no request in flight.
    EXPECT_FALSE(etc::TimeManager::GetInternetTime());
    EXPECT_EQ(platform::Http::InFlight(), 0u);

    // The invalid domain is reserved and never resolves. The exact message expected below shows
    // that the address was refused for its scheme and not after a failed lookup.
    platform::Settings::Override(etc::TimeManager::URL_SETTING, "http://example.invalid/api");
    std::optional<std::string> line = etc::TimeManager::GetInternetTimeBlocking(1.0);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, "Error fetching internet time: the world time address must be https (or http to this machine)");
    EXPECT_EQ(line->find("example.invalid"), std::string::npos) << "the address stays out of the log";
    EXPECT_EQ(server.requests(), 0);
}

}  // namespace
