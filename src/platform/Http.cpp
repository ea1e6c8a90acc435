#include "platform/Http.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/MainThread.h"

namespace platform {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// One fetch: its socket (while a transfer runs) and whether it was stopped:
// cancelled (nobody wants the reply) or past its deadline (the caller hears why).
// Stopping shuts the socket down under the client's feet, which wakes it from
// any wait (connect, TLS handshake, headers, body) at once; the client's own
// stop() would wait for a handshake to end.
struct Transfer {
    std::mutex m;
    int fd = -1;
    bool cancelled = false;
    bool expired = false;
    SteadyTime deadline;

    void Stop(bool cancel) {
        std::lock_guard lock(m);
        (cancel ? cancelled : expired) = true;
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    }
    void Attach(int socket) {
        std::lock_guard lock(m);
        fd = socket;
        if (cancelled || expired) ::shutdown(fd, SHUT_RDWR);
    }
    bool Cancelled() {
        std::lock_guard lock(m);
        return cancelled;
    }
};

// The system's trusted certificates, read once for the whole run rather than on
// every https request.
X509_STORE* SharedCertificates() {
    static X509_STORE* store = [] {
        X509_STORE* s = X509_STORE_new();
        if (s) X509_STORE_set_default_paths(s);
        return s;
    }();
    return store;
}

// Every fetch thread the process has. A watchdog stops transfers past their
// deadline (a server that trickles a byte now and then never trips a read timeout).
class Fetches {
public:
    // OpenSSL registers its exit-time cleanup when first initialised; doing that
    // before this object is complete makes our destructor (which joins every
    // fetch) run before OpenSSL is torn down.
    Fetches() {
        OPENSSL_init_ssl(0, nullptr);
        // A server that hangs up (or a fetch we stop) makes the next write to its
        // socket raise SIGPIPE, whose default ends the process: the game hears
        // EPIPE instead.
        std::signal(SIGPIPE, SIG_IGN);
    }
    ~Fetches() { CancelAll(); }

    void Start(std::shared_ptr<Transfer> t, std::function<void()> work) {
        std::lock_guard lock(m);
        Reap();
        auto job = std::make_shared<Job>();
        job->transfer = std::move(t);
        job->thread = std::thread([job, work = std::move(work)] {
            work();
            job->finished = true;
        });
        jobs.push_back(job);
        if (!watchdog.joinable()) {
            stopping = false;
            watchdog = std::thread([this] { Watch(); });
        }
    }

    void CancelAll() {
        std::list<std::shared_ptr<Job>> all;
        std::thread dog;
        {
            std::lock_guard lock(m);
            all.swap(jobs);
            stopping = true;
            dog = std::move(watchdog);
        }
        wake.notify_all();
        for (auto& j : all) {
            // A transfer between two sockets (a retry, a redirect) has none to shut
            // for a moment: keep stopping until its thread is done.
            while (!j->finished) {
                j->transfer->Stop(true);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            j->thread.join();
        }
        if (dog.joinable()) dog.join();
    }

    size_t Count() {
        std::lock_guard lock(m);
        Reap();
        return jobs.size();
    }

private:
    struct Job {
        std::thread thread;
        std::shared_ptr<Transfer> transfer;
        std::atomic<bool> finished{false};
    };

    // Joins threads that have finished their work (they are about to return). Holds `m`.
    void Reap() {
        for (auto it = jobs.begin(); it != jobs.end();) {
            if ((*it)->finished) {
                (*it)->thread.join();
                it = jobs.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Watch() {
        std::unique_lock lock(m);
        while (!stopping) {
            wake.wait_for(lock, std::chrono::milliseconds(100));
            auto now = std::chrono::steady_clock::now();
            for (auto& j : jobs)
                if (!j->finished && now > j->transfer->deadline) j->transfer->Stop(false);
        }
    }

    std::mutex m;
    std::condition_variable wake;
    std::list<std::shared_ptr<Job>> jobs;
    std::thread watchdog;
    bool stopping = false;
};

Fetches& All() {
    static Fetches fetches;
    return fetches;
}

void SetTimeouts(httplib::Client& client, double seconds) {
    auto secs = static_cast<time_t>(seconds);
    auto usecs = static_cast<time_t>((seconds - static_cast<double>(secs)) * 1e6);
    client.set_connection_timeout(secs, usecs);
    client.set_read_timeout(secs, usecs);
    client.set_write_timeout(secs, usecs);
}

HttpResponse Run(const std::string& url, HttpLimits limits, Transfer& t) {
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
        SetTimeouts(client, limits.timeoutSeconds);
        client.enable_server_certificate_verification(true);
        if (scheme == "https://")
            if (X509_STORE* store = SharedCertificates(); store && X509_STORE_up_ref(store) == 1)
                client.set_ca_cert_store(store);  // the client frees its reference
        client.set_socket_options([&t](socket_t sock) { t.Attach(sock); });
        std::string error;
        auto tooLong = [&] { return std::chrono::steady_clock::now() > t.deadline; };
        auto res = client.Get(
            path,
            [&](const httplib::Response& head) {
                const std::string length = head.get_header_value("Content-Length");
                if (!length.empty() && std::strtoull(length.c_str(), nullptr, 10) > limits.maxBodyBytes) {
                    error = "the reply is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
                    return false;
                }
                return true;
            },
            [&](const char* data, size_t size) {
                if (out.body.size() + size > limits.maxBodyBytes) {
                    error = "the reply is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
                    return false;
                }
                if (tooLong()) {
                    error = "no complete reply within " + std::to_string(limits.timeoutSeconds) + " s";
                    return false;
                }
                out.body.append(data, size);
                return true;
            });
        bool cancelled, expired;
        {
            std::lock_guard lock(t.m);
            t.fd = -1;
            cancelled = t.cancelled;
            expired = t.expired;
        }
        if (!res || !error.empty() || cancelled || expired) {
            out.body.clear();
            if (cancelled)
                error = "cancelled";
            else if (expired)
                error = "no complete reply within " + std::to_string(limits.timeoutSeconds) + " s";
            out.error = !error.empty() ? error : httplib::to_string(res.error());
            return out;
        }
        out.status = res->status;
    } catch (const std::exception& e) {
        std::lock_guard lock(t.m);
        t.fd = -1;
        out.body.clear();
        out.error = e.what();
    }
    return out;
}

std::shared_ptr<Transfer> NewTransfer(const HttpLimits& limits) {
    auto t = std::make_shared<Transfer>();
    t->deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0, limits.timeoutSeconds) * 1000));
    return t;
}

}  // namespace

HttpResponse Http::GetBlocking(const std::string& url, HttpLimits limits) {
    auto t = NewTransfer(limits);
    return Run(url, limits, *t);
}

void Http::Get(const std::string& url, HttpLimits limits, std::function<void(HttpResponse)> done,
               std::function<void(HttpResponse&)> onWorker) {
    auto t = NewTransfer(limits);
    All().Start(t, [t, url, limits, done = std::move(done), onWorker = std::move(onWorker)]() mutable {
        HttpResponse r = Run(url, limits, *t);
        if (t->Cancelled()) return;
        if (onWorker) onWorker(r);
        if (t->Cancelled()) return;
        MainThread::Post([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
    });
}

void Http::CancelAll() {
    All().CancelAll();
}

size_t Http::InFlight() {
    return All().Count();
}

}  // namespace platform
