#pragma once
// One subscription on an EventBus<T>: handlers that take the event and
// handlers that take nothing. Handlers are added in order and taken out again
// by the id that Add gave them (a std::function cannot be compared).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Vexa {

template <typename... Args>
class HandlerList {
public:
    using Fn = std::function<void(Args...)>;
    struct Id {
        uint64_t value = 0;
        bool operator==(const Id&) const = default;
    };

    HandlerList() = default;
    explicit HandlerList(Fn fn) { Add(std::move(fn)); }

    Id Add(Fn fn) {
        Id id{NextId()};
        if (fn) entries.push_back({id, std::move(fn)});
        return id;
    }
    // False when the id is not (or no longer) in the list.
    bool Remove(Id id) {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->id == id) {
                entries.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    // Runs the handlers in order; a throwing handler stops the rest of this list.
    void operator()(Args... args) const {
        auto copy = entries;  // a handler may change the list while it runs
        for (auto& e : copy)
            e.fn(args...);
    }
    bool Empty() const { return entries.empty(); }
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        Id id;
        Fn fn;
    };
    static uint64_t NextId() {
        static uint64_t next = 0;
        return ++next;
    }
    std::vector<Entry> entries;
};

template <typename T>
class IEventBinding {
public:
    virtual ~IEventBinding() = default;
    virtual const HandlerList<T>& OnEvent() const = 0;
    virtual void SetOnEvent(HandlerList<T> handlers) = 0;
    virtual const HandlerList<>& OnEventNoArgs() const = 0;
    virtual void SetOnEventNoArgs(HandlerList<> handlers) = 0;
};

template <typename T>
class EventBinding : public IEventBinding<T> {
public:
    using EventId = typename HandlerList<T>::Id;
    using NoArgsId = typename HandlerList<>::Id;

    explicit EventBinding(std::function<void(T)> onEvent) : onEvent(std::move(onEvent)) {}
    explicit EventBinding(std::function<void()> onEventNoArgs) : onEventNoArgs(std::move(onEventNoArgs)) {}

    EventId Add(std::function<void(T)> handler) { return onEvent.Add(std::move(handler)); }
    NoArgsId Add(std::function<void()> handler) { return onEventNoArgs.Add(std::move(handler)); }
    bool Remove(EventId id) { return onEvent.Remove(id); }
    bool Remove(NoArgsId id) { return onEventNoArgs.Remove(id); }

    const HandlerList<T>& OnEvent() const override { return onEvent; }
    void SetOnEvent(HandlerList<T> handlers) override { onEvent = std::move(handlers); }
    const HandlerList<>& OnEventNoArgs() const override { return onEventNoArgs; }
    void SetOnEventNoArgs(HandlerList<> handlers) override { onEventNoArgs = std::move(handlers); }

private:
    HandlerList<T> onEvent;
    HandlerList<> onEventNoArgs;
};

}  // namespace Vexa
