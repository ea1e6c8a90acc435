/*
 * Builds objects and keeps their links to parent, scene and components. Create and CreateUI both
 * go through CreateWith and differ only in the transform type; each component, the transform
 * included, enters by Attach, which takes ownership and registers it with the Runtime.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

GameObject* GameObject::CreateWith(const std::string& name, GameObject* parent, std::unique_ptr<Transform> t) {
    Runtime& rt = Runtime::Get();
    auto* go = new GameObject();
    go->name = name;
    rt.RegisterGameObject(go);
    go->scene = SceneManager::GetActiveScene();
    // Set before Attach, so the active state is already right when the transform is registered.
    go->activeInHierarchy = !parent || parent->activeInHierarchy;
    go->transform = t.get();
    go->Attach(std::move(t));
    if (parent) {
        go->transform->SetParent(parent->transform, false);
        // Replaces the active scene set above: a child takes its parent's.
        go->scene = parent->scene;
        go->layer = parent->layer;
    }
    return go;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
    return CreateWith(name, parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateUI(const std::string& name, GameObject* parent) {
    return CreateWith(name, parent, std::make_unique<RectTransform>());
}

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* g : Runtime::Get().AllGameObjects())
        if (g->name == name && !g->IsDestroying()) return g;
    return nullptr;
}

RectTransform* GameObject::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(transform);
}

Scene GameObject::GetScene() const {
    const GameObject* root = this;
    // Only the root's fields count, so an object moved under another root reports that root's
    // scene.
    while (GameObject* p = root->Parent())
        root = p;
    if (root->persistent) return Scene{-1, "DontDestroyOnLoad"};
    return root->scene;
}

GameObject* GameObject::Parent() const {
    Transform* p = transform->Parent();
    return p ? p->GetGameObject() : nullptr;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Runtime::Get().UpdateActiveState(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and the list entry come first, so both are in place when registration
    // starts.
    raw->gameObject = this;
    components.push_back(std::move(c));
    ++componentRevision;
    Runtime::Get().RegisterComponent(raw);
}

}  // namespace engine
