/*
 * Filters log lines by level and hands those that pass to the sink, or to standard error when none
 * is set, then to the listeners. The state sits in one function-local static behind a mutex, and
 * Write copies what it needs before calling out.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    Log::Sink sink;
    std::map<int, Log::Sink> listeners;
    int nextId = 1;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    Sink sink;
    // Copied so the callbacks run with the mutex released: a sink or listener may then log or
    // change the listeners without deadlocking. One removed meanwhile can still get this line.
    std::map<int, Sink> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minimum) return;
        sink = s.sink;
        listeners = s.listeners;
    }
    if (sink) {
        sink(level, message);
    } else {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
    }
    for (auto& [id, l] : listeners)
        l(level, message);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // After the swap the parameter holds the old sink.
    std::swap(State().sink, sink);
    return sink;
}

int Log::AddListener(Sink listener) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().listeners[id] = std::move(listener);
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

}  // namespace engine
