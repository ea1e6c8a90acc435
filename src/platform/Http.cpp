#include "platform/Http.h"

#include <httplib.h>

#include <thread>

#include "platform/MainThread.h"

namespace platform {

HttpResponse Http::GetBlocking(const std::string& url, double timeoutSeconds) {
    HttpResponse out;
    std::string scheme;
    if (url.rfind("https://", 0) == 0)
        scheme = "https://";
    else if (url.rfind("http://", 0) == 0)
        scheme = "http://";
    else {
        out.error = "only http and https addresses can be fetched";
        return out;
    }
    size_t hostEnd = url.find('/', scheme.size());
    std::string base = url.substr(0, hostEnd);
    std::string path = hostEnd == std::string::npos ? "/" : url.substr(hostEnd);
    try {
        httplib::Client client(base);
        auto secs = static_cast<time_t>(timeoutSeconds);
        auto usecs = static_cast<time_t>((timeoutSeconds - static_cast<double>(secs)) * 1e6);
        client.set_connection_timeout(secs, usecs);
        client.set_read_timeout(secs, usecs);
        client.enable_server_certificate_verification(true);
        auto res = client.Get(path);
        if (!res) {
            out.error = httplib::to_string(res.error());
            return out;
        }
        out.status = res->status;
        out.body = res->body;
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

void Http::Get(const std::string& url, double timeoutSeconds, std::function<void(HttpResponse)> done) {
    std::thread([url, timeoutSeconds, done = std::move(done)]() mutable {
        HttpResponse r = GetBlocking(url, timeoutSeconds);
        MainThread::Post([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
    }).detach();
}

}  // namespace platform
