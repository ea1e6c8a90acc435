#pragma once
// A multicast callback of the mediation network: handlers run in the order they
// were added. A handler added while the event is being raised first hears the
// next raise; one removed while it is being raised is not called any more. A
// handler that throws is reported as a fault and the others still run, so one
// broken listener cannot starve the rest of the ad layer.
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// Reports an exception that escaped an ad callback handler (kept out of line so
// this header does not pull in the runtime).
void ReportAdCallbackFault(std::exception_ptr error);

template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    // Returns an id for Remove.
    int Add(Handler handler) {
        int id = ++lastId;
        entries.push_back({id, std::move(handler)});
        return id;
    }
    void Remove(int id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    size_t Count() const { return entries.size(); }

    void Raise(const Args&... args) const {
        std::vector<int> ids;
        ids.reserve(entries.size());
        for (const auto& e : entries)
            ids.push_back(e.id);
        for (int id : ids) {
            Handler handler;
            for (const auto& e : entries)
                if (e.id == id) handler = e.handler;
            if (!handler) continue;
            try {
                handler(args...);
            } catch (...) {
                ReportAdCallbackFault(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> entries;
    int lastId = 0;
};

}  // namespace platform
