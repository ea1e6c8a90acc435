/*
 * Decides which locator a caller gets and holds the shared references behind that choice: one
 * global and one per scene handle. For looks along the parents, ForSceneOf in the scene, and
 * Global finds or creates the last resort. The bootstrappers fill those slots: BootstrapOnDemand
 * runs Bootstrap once, which configures the locator on the same object. A slot stays with its
 * first claimant until OnDestroy or ResetStatics frees it.
 */
#include "vexa/core/ServiceLocator.h"

#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "vexa/core/Bootstrapper.h"
#include "vexa/core/EventBusUtil.h"

namespace Vexa {

namespace {
struct Statics {
    engine::Ref<ServiceLocator> global;
    std::map<int, engine::Ref<ServiceLocator>> sceneContainers;  // by scene handle
    std::vector<engine::GameObject*> tmpSceneGameObjects;
};
Statics& S() {
    static Statics s;
    return s;
}

// Passes over inactive objects and those already being destroyed, whose locator would soon be
// gone.
bool Usable(const engine::GameObject* go) {
    return go->ActiveInHierarchy() && !go->IsDestroying();
}

// The SDK's earliest start-up steps, in order, at every fresh runtime: the
// registry forgets its locators, then the event buses are listed.
const bool hooksInstalled = [] {
    engine::Runtime::RegisterResetHook("Vexa.ServiceLocator.ResetStatics", &ServiceLocator::ResetStatics);
    engine::Runtime::RegisterResetHook("Vexa.EventBusUtil.Initialize", &EventBusUtil::Initialize);
    return true;
}();
}  // namespace

ServiceLocator* ServiceLocator::global() {
    return S().global.Get();
}

ServiceLocator* ServiceLocator::Global() {
    (void)hooksInstalled;
    if (ServiceLocator* g = global()) return g;

    ServiceLocatorGlobal* boot = nullptr;
    for (engine::GameObject* go : engine::Runtime::Get().AllGameObjects()) {
        if (!Usable(go)) continue;
        if (auto* b = go->GetComponent<ServiceLocatorGlobal>(); b && !b->IsDestroying()) {
            boot = b;
            break;
        }
    }
    if (!boot) {
        engine::GameObject* go = engine::GameObject::Create(k_globalServiceLocatorName);
        // The locator goes on before its bootstrapper, because Container() finds it with
        // GetComponent on the same object.
        go->AddComponent<ServiceLocator>();
        boot = go->AddComponent<ServiceLocatorGlobal>();
    }
    // Inside a construction scope Awake has not run yet; bootstrap now.
    boot->BootstrapOnDemand();
    // Read again rather than assumed: this is null if the bootstrapper's object has no locator to
    // configure.
    return global();
}

ServiceLocator* ServiceLocator::ForSceneOf(const engine::Component* component) {
    Statics& s = S();
    const engine::Scene scene = component->GetGameObject()->GetScene();
    if (auto it = s.sceneContainers.find(scene.handle); it != s.sceneContainers.end()) {
        ServiceLocator* l = it->second.Get();
        // A locator asking for its own scene must not get itself back, or a failed lookup would
        // not move on.
        if (l && l != component) return l;
    }

    s.tmpSceneGameObjects.clear();
    for (engine::GameObject* go : engine::Runtime::Get().AllGameObjects())
        if (!go->Parent() && go->GetScene() == scene) s.tmpSceneGameObjects.push_back(go);
    // Reached when no other locator is configured for the scene: the first root object with a
    // ServiceLocatorScene and a locator other than the asker is bootstrapped now and returned.
    for (engine::GameObject* go : s.tmpSceneGameObjects) {
        auto* b = go->GetComponent<ServiceLocatorScene>();
        if (!b) continue;
        ServiceLocator* c = b->Container();
        if (!c || c == component) continue;
        b->BootstrapOnDemand();
        return c;
    }
    return Global();
}

ServiceLocator* ServiceLocator::For(const engine::Component* component) {
    if (auto* l = component->GetComponentInParent<ServiceLocator>()) return l;
    return ForSceneOf(component);  // falls back to Global itself
}

void ServiceLocator::ConfigureAsGlobal(bool dontDestroyOnLoad) {
    Statics& s = S();
    if (s.global.Get() == this) {
        engine::Log::Warning("ServiceLocator.ConfigureAsGlobal: Already configured as global");
        return;
    }
    if (s.global) {
        engine::Log::Error("ServiceLocator.ConfigureAsGlobal: Another ServiceLocator is already configured as global");
        return;
    }
    s.global = engine::Ref<ServiceLocator>(this);
    // Done only after the slot is claimed, so a refused locator is not made persistent.
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(GetGameObject());
}

void ServiceLocator::ConfigureForScene() {
    Statics& s = S();
    const engine::Scene scene = GetGameObject()->GetScene();
    if (auto it = s.sceneContainers.find(scene.handle); it != s.sceneContainers.end() && it->second) {
        engine::Log::Error(
            "ServiceLocator.ConfigureForScene: Another ServiceLocator is already configured for this scene");
        return;
    }
    // Also overwrites an entry whose locator is gone, since the check above lets an empty
    // reference through.
    s.sceneContainers[scene.handle] = engine::Ref<ServiceLocator>(this);
}

// Example: a locator on a child object asks the one on its parent, that one asks the scene's, the
// scene's asks the global one, and there the chain ends with false.
bool ServiceLocator::TryGetNextInHierarchy(ServiceLocator*& next) {
    next = nullptr;
    if (this == global()) return false;
    // The search starts at the parent because starting at its own object would find this locator
    // again.
    if (engine::GameObject* parent = GetGameObject()->Parent()) next = parent->GetComponentInParent<ServiceLocator>();
    if (!next) next = ForSceneOf(this);
    return next != nullptr;
}

// Drops the references only; the locators themselves are not destroyed here.
void ServiceLocator::ResetStatics() {
    Statics& s = S();
    s.global.Reset();
    s.sceneContainers.clear();
    s.tmpSceneGameObjects.clear();
}

void ServiceLocator::OnDestroy() {
    Statics& s = S();
    if (s.global.Get() == this) {
        s.global.Reset();
        return;
    }
    // Searches by locator instead of by scene handle, so the entry is found whatever scene the
    // object is in by now.
    for (auto it = s.sceneContainers.begin(); it != s.sceneContainers.end();) {
        if (it->second.Get() == this)
            it = s.sceneContainers.erase(it);
        else
            ++it;
    }
}

// ---- bootstrappers ----

ServiceLocator* Bootstrapper::Container() {
    if (!container) container = engine::Ref<ServiceLocator>(GetComponent<ServiceLocator>());
    return container.Get();
}

void Bootstrapper::BootstrapOnDemand() {
    if (hasBeenBootstrapped) return;
    // Set before the call, so a nested request returns at once; a refused configuration is not
    // tried again either.
    hasBeenBootstrapped = true;
    Bootstrap();
}

void ServiceLocatorGlobal::Bootstrap() {
    if (ServiceLocator* c = Container()) c->ConfigureAsGlobal(dontDestroyOnLoad);
}

void ServiceLocatorScene::Bootstrap() {
    if (ServiceLocator* c = Container()) c->ConfigureForScene();
}

}  // namespace Vexa
