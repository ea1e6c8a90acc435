#pragma once
// The SDK's persistent root object. It runs the timed and waiting routines of
// SDK code that has no scene component of its own, and drains a queue of
// actions handed to the main thread, once per frame.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace Vexa {

class VexaGo : public engine::Component {
public:
    // The root, created on its own persistent object "VexaGo" when there is none.
    static VexaGo* Instance();
    // Starts a routine on the root.
    static engine::RoutineHandle SStartCoroutine(engine::Routine routine);

    // Runs `action` after `delay` seconds of game time (scaled: it waits while
    // the time scale is 0); even a zero delay resumes on a later frame.
    void InvokeDelay(std::function<void()> action, float delay);
    // The same routine, not started.
    static engine::Routine InvokeCoroutine(std::function<void()> action, float delay);

    // Safe from any thread (take the root with Instance() on the main thread
    // first; creating it is not thread-safe). The action runs in the next drain on the main
    // thread; one queued while a drain runs (by an action or another thread)
    // waits for the next frame's drain.
    void InvokeOnMainThread(std::function<void()> action);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Swaps the queue out under the lock and runs it outside, so an action may
    // queue another without holding up other threads or deadlocking.
    void DrainMainThreadActions();

    std::mutex queueLock;  // the only lock of the game: it guards mainThreadActions alone
    std::vector<std::function<void()>> mainThreadActions;
};

}  // namespace Vexa
