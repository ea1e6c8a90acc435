#pragma once
// A named node of the scene: a transform, ordered children and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

struct Scene {
    int handle = 0;  // 0: none; -1: the persistent scene
    std::string name;
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

class RectTransform;
class GameObject;
void DontDestroyOnLoad(GameObject* object);

class GameObject final : public Object {
public:
    // Creates an active object under parent (or at the root of the active scene).
    static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
    // The same with a RectTransform, for UI.
    static GameObject* CreateUI(const std::string& name, GameObject* parent = nullptr);
    // First object with this name, active or not, in creation order; nullptr if none.
    static GameObject* Find(const std::string& name);

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    std::string DebugName() const override { return name; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    int Layer() const { return layer; }
    void SetLayer(int l) {
        layer = l;
        transform->Touch();
    }
    // The root's scene; persistent roots belong to the scene with handle -1.
    Scene GetScene() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    Transform* GetTransform() const { return transform; }
    RectTransform* GetRectTransform() const;
    GameObject* Parent() const;
    void SetParent(GameObject* p, bool keepWorld = true) {
        transform->SetParent(p ? p->transform : nullptr, keepWorld);
    }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = detail::ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = detail::ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Changes whenever a component is added or removed, so lookups can be cached.
    uint32_t ComponentRevision() const { return componentRevision; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject() = default;
    static GameObject* CreateWith(const std::string& name, GameObject* parent, std::unique_ptr<Transform> t);
    void Attach(std::unique_ptr<Component> c);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool persistent = false;
    Scene scene;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    uint32_t componentRevision = 0;
};

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (auto& c : components) {
        if (auto* t = detail::ComponentCast<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform->Children()) {
        child->GetGameObject()->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->Parent())
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject->GetComponentInParent<T>();
}

// Destruction is deferred to the end of the frame (after `delay` seconds of game time when given).
void Destroy(Object* object, float delay = 0.0f);
// Destroys now; for tools and tests, never from inside the object's own callbacks.
void DestroyImmediate(Object* object);
// Marks the object's root so that scene loads keep it.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
