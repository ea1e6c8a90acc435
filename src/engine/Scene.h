#pragma once
// Scenes are registered builders; loading one destroys every object that is
// not persistent and runs the builder. Templates ("prefabs") are registered
// builders instantiated under a parent.
#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"

namespace engine {

// Progress of an asynchronous scene load: rises to 0.9 while loading, then to 1
// once the scene is active (which waits while allowSceneActivation is false).
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool Failed() const { return failed; }
    bool allowSceneActivation = true;
    std::function<void()> completed;

private:
    friend class SceneManager;
    friend class Runtime;
    float progress = 0;
    bool done = false;
    bool failed = false;
    std::string sceneName;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    // Inside a frame the load happens at the end of the frame; outside, at once.
    // An unknown name logs an error, changes nothing and returns false.
    static bool LoadScene(const std::string& name);
    // Completes on a later frame; an unknown name gives a failed, done operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    // Called after each load, with the new scene.
    static int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    static void RemoveSceneLoadedListener(int id);

    // Runtime internals.
    static void AdvanceAsync();
    static void RunPendingLoad();
    static void ResetState();
};

class Templates {
public:
    // The builder creates the template's root under `parent` (nullptr: scene root) and returns it.
    using Builder = std::function<GameObject*(GameObject* parent)>;
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static void Unregister(const std::string& name);
    // nullptr with a logged error when the name is unknown or the builder fails.
    static GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);
};

}  // namespace engine
