// HTTP against servers on the loopback address that misbehave on purpose:
// never answer, send too much, or trickle. Every loop here is bounded.
#include "platform/Http.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainThread.h"

using platform::Http;
using platform::HttpLimits;

namespace {

// One listening socket on 127.0.0.1 that treats each connection the same way.
class LoopbackServer {
public:
    enum class Mode { Silent, Small, Huge, EndlessChunks, Trickle };

    explicit LoopbackServer(Mode m) : mode(m) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd, 64);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // A silent server never even accepts: the kernel completes the TCP handshake and nothing more comes.
        if (mode != Mode::Silent) serving = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop = true;
        ::shutdown(fd, SHUT_RDWR);
        if (serving.joinable()) serving.join();
        ::close(fd);
    }
    std::string Url(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/values.json";
    }

private:
    void Serve() {
        while (!stop) {
            int c = ::accept(fd, nullptr, nullptr);
            if (c < 0) return;
            char request[4096];
            (void)::recv(c, request, sizeof request, 0);
            Answer(c);
            ::close(c);
        }
    }
    bool Send(int c, const std::string& s) {
        return ::send(c, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
    }
    void Answer(int c) {
        const std::string block(64 * 1024, 'x');
        switch (mode) {
            case Mode::Silent:
                return;
            case Mode::Small:
                Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 13\r\nConnection: close\r\n\r\n{\"a\": \"b c\"}\n");
                return;
            case Mode::Huge:  // says a gigabyte follows; sends until the client hangs up (at most 64 MiB)
                Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n");
                for (int i = 0; i < 1024 && !stop && Send(c, block); ++i) {
                }
                return;
            case Mode::EndlessChunks:  // no length at all, chunk after chunk (at most 64 MiB)
                Send(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
                for (int i = 0; i < 1024 && !stop && Send(c, "10000\r\n" + block + "\r\n"); ++i) {
                }
                return;
            case Mode::Trickle:  // a byte now and then: no read ever times out (at most 20 s)
                Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                for (int i = 0; i < 200 && !stop && Send(c, "x"); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return;
        }
    }

    Mode mode;
    int fd = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::thread serving;
};

TEST(Http, EveryTransferEndsWithinItsCapAndDeadline) {
    using Mode = LoopbackServer::Mode;
    const struct {
        const char* name;
        Mode mode;
        HttpLimits limits;
        const char* error;  // empty: a reply
    } cases[] = {
        {"a small reply", Mode::Small, {5, 1024}, ""},
        {"a reply over the cap", Mode::Small, {5, 8}, "larger than 8 bytes"},
        {"a declared gigabyte", Mode::Huge, {5, 1024 * 1024}, "larger than 1048576 bytes"},
        {"an endless chunked body", Mode::EndlessChunks, {5, 1024 * 1024}, "larger than 1048576 bytes"},
        {"a trickle past the deadline", Mode::Trickle, {1, 1024 * 1024}, "no complete reply within"},
        {"a server that never answers", Mode::Silent, {1, 1024}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.mode);
        auto r = Http::GetBlocking(server.Url(), c.limits);
        if (c.mode == Mode::Small && std::string(c.error).empty()) {
            EXPECT_TRUE(r.Ok()) << r.error;
            EXPECT_EQ(r.body, "{\"a\": \"b c\"}\n");
            continue;
        }
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_NE(Http::GetBlocking("file:///etc/passwd", {}).error.find("only http and https"), std::string::npos);
}

TEST(Http, RepliesReachTheMainThreadAfterTheWorkerHasParsedThem) {
    LoopbackServer server(LoopbackServer::Mode::Small);
    std::atomic<bool> parsedOnWorker{false};
    std::thread::id worker, main = std::this_thread::get_id();
    std::optional<platform::HttpResponse> got;
    Http::Get(
        server.Url(), {5, 1024}, [&](platform::HttpResponse r) { got = std::move(r); },
        [&](platform::HttpResponse& r) {
            worker = std::this_thread::get_id();
            parsedOnWorker = r.body.size() == 13;
        });
    // Bounded: the worker posts within its 5 s deadline.
    for (int i = 0; i < 5000 && !got; ++i) {
        platform::MainThread::Drain();
        if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(got);
    EXPECT_TRUE(parsedOnWorker);
    EXPECT_NE(worker, main);
    EXPECT_TRUE(got->Ok());
    Http::CancelAll();
    EXPECT_EQ(Http::InFlight(), 0u);
}

// The exit of a game whose remote configuration server never answers: every
// fetch is stopped and joined, and no reply is delivered afterwards.
TEST(Http, CancelAllStopsStalledFetchesAndDeliversNothing) {
    LoopbackServer server(LoopbackServer::Mode::Silent);
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        bool delivered = false;
        for (const char* scheme : {"http", "https"})
            Http::Get(server.Url(scheme), {600, 1024}, [&](platform::HttpResponse) { delivered = true; });
        EXPECT_EQ(Http::InFlight(), 2u);
        Http::CancelAll();
        EXPECT_EQ(Http::InFlight(), 0u);
        platform::MainThread::Drain();
        EXPECT_FALSE(delivered);
    }
}

}  // namespace
