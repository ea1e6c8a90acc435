/*
 * Collects keyed actions during a frame and runs them together once it ends. The static calls
 * reach one lazily created controller through a shared handle. Each accepted action joins
 * dictCallBack and restarts the single end-of-frame coroutine, which empties the list and runs it
 * in order of arrival.
 */
#include "lib/qvm/TaskListController.h"

#include <exception>

#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "lib/qvm/L.h"

namespace lib::qvm {

namespace {
engine::Ref<TaskListController>& Slot() {
    static engine::Ref<TaskListController> instance;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Handles do not survive a runtime reset; drop ours so it never aliases a new object.
        engine::Runtime::RegisterResetHook("qvm.TaskListController", [] { instance.Reset(); });
    }
    return instance;
}
}  // namespace

TaskListController* TaskListController::Instance() {
    if (auto* c = Slot().Get()) return c;
    auto* go = engine::GameObject::Create("TaskListController Auto Create");
    engine::DontDestroyOnLoad(go);
    auto* c = go->AddComponent<TaskListController>();
    Slot() = c;
    return c;
}

void TaskListController::AddTask(const std::string& key, std::function<void()> action) {
    Instance()->Add(key, std::move(action));
}

void TaskListController::AddTask(const engine::GameObject* owner, const std::string& key,
                                 std::function<void()> action) {
    // Slot and generation together tell an owner from a later object in the same slot: key "save"
    // on slot 12, generation 3 becomes "save12.3". A null owner uses the plain key.
    std::string id =
        owner ? key + std::to_string(owner->SlotIndex()) + "." + std::to_string(owner->SlotGeneration()) : key;
    Instance()->Add(id, std::move(action));
}

void TaskListController::Add(const std::string& key, std::function<void()> action) {
    for (auto& [k, a] : dictCallBack)
        if (k == key) return;
    dictCallBack.emplace_back(key, std::move(action));
    // Stopping the earlier coroutine first leaves one waiting for the list, however many tasks are
    // added.
    StopCoroutine(routine);
    routine = StartCoroutine(RunAtEndOfFrame());
}

engine::Routine TaskListController::RunAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    // The list is taken out before anything runs, so an action that calls AddTask appends to the
    // emptied dictCallBack and not to the vector being iterated.
    auto tasks = std::move(dictCallBack);
    dictCallBack.clear();
    for (auto& [key, action] : tasks) {
        L::Write("Do Task: " + key);
        // One failing task is reported and the others still run.
        try {
            if (action) action();
        } catch (...) {
            engine::Runtime::Get().ReportFault("task " + key, this, std::current_exception());
        }
    }
}

}  // namespace lib::qvm
