#pragma once
// Results of the platform stand-ins (fetches, ad callbacks, HTTP replies)
// reach the game on the main thread, on a later frame, never inside the call
// that asked for them. Any thread may post; the frame loop drains once per frame.
#include <functional>

namespace platform {

class MainThread {
public:
    static void Post(std::function<void()> action);
    // Runs what was queued before this call; actions posted while it runs wait for the next drain.
    static void Drain();
    static size_t Pending();
    // Hooks Drain into the engine's frame (idempotent).
    static void Install();
};

}  // namespace platform
