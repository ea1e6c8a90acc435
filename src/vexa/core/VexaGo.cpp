/*
 * Keeps one root component reachable through a static Ref and runs coroutines and queued actions
 * on it. Instance creates the root on demand, Awake and OnDestroy keep the Ref in step with the
 * component's life, and a reset hook clears it with the runtime. Queued actions are added under
 * the lock, and Update takes them out again.
 */
#include "vexa/core/VexaGo.h"

#include <exception>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Vexa {

namespace {
engine::Ref<VexaGo>& InstanceRef() {
    // Being local to the function, the Ref is built on first use, whatever the order of static
    // initialisation.
    static engine::Ref<VexaGo> instance;
    return instance;
}

// A Ref only means something within the runtime that made it.
const bool resetHookInstalled = [] {
    engine::Runtime::RegisterResetHook("Vexa.VexaGo", [] { InstanceRef().Reset(); });
    return true;
}();
}  // namespace

VexaGo* VexaGo::Instance() {
    if (VexaGo* v = InstanceRef().Get()) return v;
    engine::GameObject* go = engine::GameObject::Create("VexaGo");
    // Awake may be held back by a construction scope; the root is the root now.
    InstanceRef() = engine::Ref<VexaGo>(go->AddComponent<VexaGo>());
    engine::DontDestroyOnLoad(go);
    return InstanceRef().Get();
}

engine::RoutineHandle VexaGo::SStartCoroutine(engine::Routine routine) {
    VexaGo* root = Instance();
    if (!root) {
        engine::Log::Error("VexaGo instance is not initialized. Please ensure VexaGo is in the scene.");
        return {};
    }
    return root->StartCoroutine(std::move(routine));
}

void VexaGo::Awake() {
    (void)resetHookInstalled;
    InstanceRef() = engine::Ref<VexaGo>(this);  // the last one created wins
}

void VexaGo::OnDestroy() {
    // An older root that is destroyed late must not clear the Ref to the newer one that Awake
    // stored.
    if (InstanceRef().Get() == this) InstanceRef().Reset();
}

void VexaGo::InvokeDelay(std::function<void()> action, float delay) {
    StartCoroutine(InvokeCoroutine(std::move(action), delay));
}

// The parameters are taken by value so that they live in the coroutine's frame; a reference to the
// caller's temporary would dangle once the wait is over.
engine::Routine VexaGo::InvokeCoroutine(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds{delay};
    if (action) action();
}

void VexaGo::InvokeOnMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(queueLock);
    mainThreadActions.push_back(std::move(action));
}

void VexaGo::Update() {
    DrainMainThreadActions();
}

void VexaGo::DrainMainThreadActions() {
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(queueLock);
        actions.swap(mainThreadActions);
    }
    for (auto& action : actions) {
        // Each action has its own try, since the batch has already left the queue and a throw
        // would otherwise lose the actions behind it.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error("VexaGo: a main-thread action failed: {}", e.what());
        } catch (...) {
            engine::Log::Error("VexaGo: a main-thread action failed with an unknown error");
        }
    }
}

}  // namespace Vexa
