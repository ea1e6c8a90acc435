#pragma once
// Base of every behaviour. Lifecycle, in order: Awake (on creation, or on the
// first activation of its object), OnEnable, Start (once, before the first
// Update), then each frame FixedUpdate (per due fixed step), Update and
// LateUpdate; OnDisable and OnDestroy at the end.
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return gameObject; }
    Transform* GetTransform() const;
    const std::string& Name() const;
    std::string DebugName() const override;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component; its first step runs now. On an
    // inactive object nothing starts and an empty handle comes back.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Reaching one of these three means the component's type has nothing to do
    // in that phase, so the frame loop leaves it out from then on.
    virtual void FixedUpdate() { idlePhases |= IDLE_FIXED_UPDATE; }
    virtual void Update() { idlePhases |= IDLE_UPDATE; }
    virtual void LateUpdate() { idlePhases |= IDLE_LATE_UPDATE; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    friend class GameObject;
    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not
    bool pendingStart = false;
    static constexpr uint8_t IDLE_FIXED_UPDATE = 1, IDLE_UPDATE = 2, IDLE_LATE_UPDATE = 4;
    uint8_t idlePhases = 0;
};

}  // namespace engine
