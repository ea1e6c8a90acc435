/*
 * Keeps a shared list of enabled animated components and ticks them all from one registered
 * system. The first OnEnable registers that system, and each OnEnable adds its component, which
 * OnDisable takes out again. During a tick, a subclass calls FireEvent to run the hook stored
 * under an event's name.
 */
#include "engine/anim/Animated.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {

struct AnimationSystem {
    static std::vector<Ref<Animated>>& Live() {
        static std::vector<Ref<Animated>> live;
        return live;
    }
    static void Ensure() {
        static bool registered = false;
        if (registered) return;
        registered = true;
        Runtime::RegisterSystem(FramePhase::Update, "animation", [] { TickAll(); });
        Runtime::RegisterResetHook("animation", [] { Live().clear(); });
    }
    static void TickAll() {
        auto& live = Live();
        live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<Animated>& r) { return !r; }), live.end());
        // A hook run inside Tick may enable or disable components, which changes the live list, so
        // the loop walks a copy. Each entry is checked again because an earlier tick may have
        // destroyed or disabled it.
        auto snapshot = live;
        for (auto& r : snapshot) {
            Animated* a = r.Get();
            if (!a || !a->IsActiveAndEnabled()) continue;
            float dt =
                a->updateMode == Animated::UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
            // Caught per component, so one that throws does not keep the rest from advancing.
            try {
                a->Tick(dt);
            } catch (...) {
                Runtime::Get().ReportFault("animation", a, std::current_exception());
            }
        }
    }
};

void Animated::AddEventHook(const std::string& eventName, std::function<void()> hook) {
    hooks[eventName] = std::move(hook);
}

void Animated::RemoveEventHook(const std::string& eventName) {
    hooks.erase(eventName);
}

void Animated::OnEnable() {
    AnimationSystem::Ensure();
    AnimationSystem::Live().emplace_back(this);
}

void Animated::OnDisable() {
    auto& live = AnimationSystem::Live();
    live.erase(std::remove_if(live.begin(), live.end(), [&](const Ref<Animated>& r) { return r.Get() == this; }),
               live.end());
}

void Animated::FireEvent(const std::string& eventName) {
    auto it = hooks.find(eventName);
    if (it == hooks.end() || !it->second) {
        if (warned.insert(eventName).second)
            Log::Warning("Animation event '{}' on '{}' has no hook", eventName, Name());
        return;
    }
    auto hook = it->second;  // the hook may replace itself
    hook();
}

}  // namespace engine
