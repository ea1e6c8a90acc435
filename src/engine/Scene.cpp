/*
 * Switches between registered scenes and builds objects from registered templates. A load asked
 * for outside a frame runs at once in DoLoad; one asked for inside a frame waits in a single
 * pending slot until RunPendingLoad. An asynchronous load is counted forward by AdvanceAsync and
 * then uses that same slot, so RunPendingLoad also completes it. The state sits in function-local
 * statics without locks, and registered builders survive ResetState.
 */
#include "engine/Scene.h"

#include <map>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    Scene active;
    int nextHandle = 1;
    std::string pendingLoad;
    std::shared_ptr<AsyncOperation> async;
    int asyncFrames = 0;
    std::map<int, std::function<void(const Scene&)>> listeners;
    int nextListener = 1;
};
// Built on first use, so registering from another file's static initialiser works whatever the
// initialisation order.
SceneState& St() {
    static SceneState s;
    return s;
}
std::map<std::string, Templates::Builder>& TemplateMap() {
    static std::map<std::string, Templates::Builder> m;
    return m;
}

void DoLoad(const std::string& name) {
    SceneState& s = St();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) return;
    Runtime& rt = Runtime::Get();
    // Everything not persistent goes, with its callbacks, before the new scene is built.
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* g : rt.AllGameObjects())
        if (!g->GetTransform()->Parent() && g->GetScene().handle != -1) doomed.emplace_back(g);
    // Destroying one root may run callbacks that destroy another, so each Ref is asked again
    // before use.
    for (auto& r : doomed)
        if (GameObject* g = r.Get()) DestroyImmediate(g);
    // Set before the builder runs, so GetActiveScene already names the new scene there. Loading
    // the same name twice gives two different handles.
    s.active = Scene{s.nextHandle++, name};
    // A copy, so the builder may register its own name again without destroying the function being
    // run.
    auto builder = it->second;
    {
        // The inner block ends the scope before the listeners are told, so held-back Awake and
        // OnEnable calls come first. A builder that throws is reported, and the scene stays active
        // with whatever was built.
        ConstructionScope scope;
        try {
            builder();
        } catch (...) {
            rt.ReportFault("scene builder " + name, nullptr, std::current_exception());
        }
    }
    // Iterates over a copy, so a listener may add or remove listeners; such changes count from the
    // next load.
    auto listeners = s.listeners;
    for (auto& [id, l] : listeners)
        l(s.active);
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    St().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) {
    return St().builders.count(name) > 0;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return false;
    }
    if (Runtime::Get().InFrame()) {
        // One slot: a later request in the same frame replaces this one, and true means accepted,
        // not loaded.
        St().pendingLoad = name;
    } else {
        DoLoad(name);
    }
    return true;
}

// Never returns null. An unknown name gives an operation already done and failed, whose completed
// callback isn't called.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!HasScene(name)) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", name);
        op->failed = true;
        op->done = true;
        return op;
    }
    if (St().async && !St().async->done) {
        // The newer request wins; the older one is reported as failed.
        St().async->failed = true;
        St().async->done = true;
    }
    St().async = op;
    St().asyncFrames = 0;
    return op;
}

void SceneManager::AdvanceAsync() {
    SceneState& s = St();
    if (!s.async || s.async->done) return;
    ++s.asyncFrames;
    // Loading takes three frames, then waits for activation.
    s.async->progress = std::min(0.9f, 0.3f * static_cast<float>(s.asyncFrames));
    // Progress goes 0.3, 0.6, 0.9 and stays there. Activation is tested on each call, so allowing
    // it later still starts the load.
    if (s.async->progress >= 0.9f && s.async->allowSceneActivation) s.pendingLoad = s.async->sceneName;
}

void SceneManager::RunPendingLoad() {
    SceneState& s = St();
    if (s.pendingLoad.empty()) return;
    std::string name = std::move(s.pendingLoad);
    // Emptied before DoLoad, so a load requested by the builder or a listener is kept for the next
    // call instead of being wiped.
    s.pendingLoad.clear();
    DoLoad(name);
    // Checked after the load, since code run by it may have started another operation. A plain
    // LoadScene of the same name completes the operation too.
    if (s.async && !s.async->done && s.async->sceneName == name) {
        auto op = s.async;
        // Released before completed runs, so the callback can start a new asynchronous load
        // without losing it.
        s.async.reset();
        op->progress = 1.0f;
        op->done = true;
        if (op->completed) op->completed();
    }
}

// The handle and listener counters carry on, so numbers given out before a reset aren't reused.
void SceneManager::ResetState() {
    SceneState& s = St();
    s.active = Scene{};
    s.pendingLoad.clear();
    s.async.reset();
    s.asyncFrames = 0;
    s.listeners.clear();
}

Scene SceneManager::GetActiveScene() {
    return St().active;
}

// Ids rise from 1 and the map is ordered by id, so listeners run in the order they were added.
int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    int id = St().nextListener++;
    St().listeners[id] = std::move(listener);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    St().listeners.erase(id);
}

void Templates::Register(const std::string& name, Builder builder) {
    TemplateMap()[name] = std::move(builder);
}
bool Templates::Has(const std::string& name) {
    return TemplateMap().count(name) > 0;
}
void Templates::Unregister(const std::string& name) {
    TemplateMap().erase(name);
}

GameObject* Templates::Instantiate(const std::string& name, GameObject* parent) {
    auto it = TemplateMap().find(name);
    if (it == TemplateMap().end()) {
        Log::Error("Template '{}' is not registered; nothing was instantiated", name);
        return nullptr;
    }
    auto builder = it->second;
    GameObject* root = nullptr;
    // Lasts until the function returns, so the builder can set fields before Awake runs.
    ConstructionScope scope;
    try {
        root = builder(parent);
    } catch (...) {
        Runtime::Get().ReportFault("template " + name, nullptr, std::current_exception());
        root = nullptr;
    }
    if (!root) Log::Error("Template '{}' built nothing", name);
    return root;
}

}  // namespace engine
