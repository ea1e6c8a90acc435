#pragma once
// The running world: the object table, the frame loop, routines, wall-clock
// timers, scene loads and the engine systems (physics, tweens, rendering...)
// that hook into the frame. There is one; Reset() gives a fresh one.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

// Where a system's callback runs within a frame, in this order.
enum class FramePhase {
    EarlyUpdate,     // before Start and FixedUpdate: input, asynchronous completions
    FixedUpdate,     // after the components' FixedUpdate, once per fixed step: physics
    Update,          // after the components' Update, before routines resume
    PreLateUpdate,   // after routines and wall timers: tweens
    PostLateUpdate,  // after LateUpdate: layout, drawing
};

class Runtime {
public:
    static Runtime& Get();
    // Destroys every object (running OnDisable/OnDestroy), clears routines,
    // timers and scenes, resets time, and runs the registered reset hooks.
    static void Reset();

    // One frame with the given unscaled delta in seconds.
    void Step(double unscaledDelta);
    bool InFrame() const { return inFrame; }

    // Engine systems are registered once per process and survive Reset().
    static void RegisterSystem(FramePhase phase, const std::string& name, std::function<void()> fn);
    static void RegisterResetHook(const std::string& name, std::function<void()> fn);

    // Reaches every live component in creation order.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // An exception escaped a callback: logged once with the object's name; the frame goes on.
    void ReportFault(std::string_view where, const Object* object, std::exception_ptr error);
    // Tests install a hook to fail on unexpected faults.
    using FaultHook = std::function<void(const std::string& message)>;
    static void SetFaultHook(FaultHook hook);

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    void StopRoutinesOfObject(const GameObject* object);
    bool IsRoutineRunning(RoutineHandle handle) const;
    size_t RoutineCount() const;

    // Wall-clock timers: run on the main thread once per frame whatever the
    // time scale; a zero (or negative) delay runs at once, inside the call.
    // With an owner, the action is dropped if the owner is gone by then.
    uint64_t ScheduleWallTimer(double delaySeconds, std::function<void()> action, Ref<GameObject> owner = {});
    void CancelWallTimer(uint64_t id);
    size_t PendingWallTimers() const;

    // Object table.
    Object* LookUp(uint32_t index, uint32_t generation) const;
    size_t LiveObjectCount() const;
    size_t ComponentCount() const;
    // For Find: all live game objects in creation order.
    std::vector<GameObject*> AllGameObjects() const;

    // Construction scopes hold Awake/OnEnable back until the scope ends, so a
    // template or scene builder can set fields first, as saved templates do.
    void BeginConstruction();
    void EndConstruction();

    struct Impl;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend void Destroy(Object*, float);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(GameObject*);

    Runtime();
    ~Runtime();
    void Register(Object* o);
    void RegisterGameObject(GameObject* go);
    void RegisterComponent(Component* c);
    void AwakeAndEnable(Component* c);
    void OnHierarchyActivated(GameObject* go);
    void OnHierarchyDeactivated(GameObject* go);
    void UpdateActiveState(GameObject* go);
    void ComponentEnabledChanged(Component* c);
    void MarkDestroy(Object* o);
    void DestroyNow(Object* o);
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void FreeSlot(Object* o);
    template <typename T>
    static void ForgetInOrder(std::vector<T*>& list, T* o);
    template <typename T>
    static void CompactOrder(std::vector<T*>& list);
    void RunStarts();
    void RunEndOfFrame();
    void ResumeRoutines(bool endOfFrame);
    void DrainWallTimers();
    void DestroyAllForReset();
    template <typename F>
    void Guard(std::string_view where, const Object* o, F&& f);

    std::unique_ptr<Impl> impl;
    bool inFrame = false;
};

// RAII form of Begin/EndConstruction.
class ConstructionScope {
public:
    ConstructionScope() { Runtime::Get().BeginConstruction(); }
    ~ConstructionScope() { Runtime::Get().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
