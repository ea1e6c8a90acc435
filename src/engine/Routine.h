#pragma once
// Routines: C++20 coroutines owned by a component. The first step runs inside
// StartCoroutine up to the first wait; later steps resume from the frame loop.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.5f};   // scaled game time
//       co_await NextFrame{};
//       co_await Child();                 // nested: runs now, parent waits for it
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// GCC 12 does not destroy the non-trivial temporaries of a co_await
// expression (a lambda that captures a shared_ptr, say), so their captures
// leak. A predicate that owns state is built as a named wait first:
//     WaitUntil ready{[state] { return state->done; }};
//     co_await std::move(ready);
// Predicates that capture references or plain pointers can be written inline.
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Identifies a started routine; zero means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine;

enum class WaitKind { None, NextFrame, Seconds, Realtime, Until, While, EndOfFrame, Other, Child };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double target = 0.0;  // Seconds / Realtime: the time to reach
    int64_t frame = 0;    // the frame in which the wait began
    std::function<bool()> predicate;
    RoutineHandle other;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForEndOfFrame);
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(WaitUntil&& w);
        Suspend await_transform(WaitWhile&& w);
        Suspend await_transform(RoutineHandle other);
        Suspend await_transform(Routine&& nested);
        Suspend await_transform(std::nullptr_t) { return await_transform(NextFrame{}); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

private:
    Handle handle;
};

}  // namespace engine
