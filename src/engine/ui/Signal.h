#pragma once
// A multicast callback list, the widgets' listener lists (onClick,
// onValueChanged...). Listeners run in the order they were added, over the
// list as it was when Invoke began; an exception in one stops the rest and
// reaches the caller (the pointer dispatcher reports it and goes on).
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        int id = nextId++;
        listeners.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->first == id) {
                listeners.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke(Args... args) const {
        if (listeners.empty()) return;
        auto snapshot = listeners;
        for (auto& [id, fn] : snapshot)
            if (fn) fn(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
};

}  // namespace engine
