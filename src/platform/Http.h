#pragma once
// HTTP GET for the few endpoints the game may call (remote configuration,
// geolocation, world time). Endpoints come from settings and are off by
// default; replies arrive on the main thread on a later frame.
#include <functional>
#include <string>

namespace platform {

struct HttpResponse {
    int status = 0;  // 0: no reply (bad URL, no network, timeout)
    std::string body;
    std::string error;  // why there was no usable reply
    bool Ok() const { return status >= 200 && status < 300; }
};

class Http {
public:
    // Only http:// and https:// URLs are fetched; anything else is refused with an error.
    static void Get(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done);
    // The same, blocking the calling thread; for tools.
    static HttpResponse GetBlocking(const std::string& url, double timeoutSeconds);
};

}  // namespace platform
