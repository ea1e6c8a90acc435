#pragma once
// HTTP GET for the few endpoints the game may call (remote configuration,
// geolocation, world time). Endpoints come from settings and are off by
// default; replies arrive on the main thread on a later frame.
//
// A server is outside input: every request has a body cap and a deadline for
// the whole exchange, and each fetch runs on a thread that is cancelled and
// joined before the process exits (a thread still inside OpenSSL while exit
// tears OpenSSL down crashes the game).
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

struct HttpResponse {
    int status = 0;  // 0: no reply (bad URL, no network, timeout, body too large, cancelled)
    std::string body;
    std::string error;  // why there was no usable reply
    bool Ok() const { return status >= 200 && status < 300; }
};

struct HttpLimits {
    double timeoutSeconds = 10.0;     // the whole exchange: connect, handshake, headers and body
    size_t maxBodyBytes = 64 * 1024;  // a longer body aborts the transfer
};

class Http {
public:
    // Only http:// and https:// URLs are fetched; anything else is refused with an error.
    // `onWorker`, when given, runs on the fetching thread with the response before
    // `done` gets it on the main thread: the place to parse a body off the frame loop.
    static void Get(const std::string& url, HttpLimits limits, std::function<void(HttpResponse)> done,
                    std::function<void(HttpResponse&)> onWorker = {});
    // The same, blocking the calling thread; for tools and workers.
    static HttpResponse GetBlocking(const std::string& url, HttpLimits limits);
    // Stops every fetch in flight and joins its thread; their `done` never runs.
    // Called before the process exits (also by itself at exit, as a last resort).
    static void CancelAll();
    // Fetches started and not yet joined; for tests.
    static size_t InFlight();
};

}  // namespace platform
