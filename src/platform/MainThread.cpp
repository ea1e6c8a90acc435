/*
 * Queues actions from any thread under one lock; the frame system registered by Install runs them
 * in posting order.
 */
#include "platform/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/Runtime.h"

namespace platform {

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void MainThread::Post(std::function<void()> action) {
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(action));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(gMutex);
        // Actions run after the lock is released, since the mutex is not recursive and an action
        // may Post again. What it posts lands in the emptied queue for the next Drain.
        batch.swap(gQueue);
    }
    for (auto& a : batch) {
        try {
            a();
        } catch (...) {
            engine::Runtime::Get().ReportFault("platform callback", nullptr, std::current_exception());
        }
    }
}

size_t MainThread::Pending() {
    std::lock_guard lock(gMutex);
    return gQueue.size();
}

void MainThread::Install() {
    engine::Runtime::RegisterSystem(engine::FramePhase::EarlyUpdate, "platform.mainthread", [] { Drain(); });
    engine::Runtime::RegisterResetHook("platform.mainthread", [] {
        std::lock_guard lock(gMutex);
        gQueue.clear();
    });
}

}  // namespace platform
