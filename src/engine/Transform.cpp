/*
 * Keeps a tree of transforms, where a child stores local values and derives its world values by
 * walking up its parents. World setters convert through the parent's inverse and end in the local
 * setters. Matrices and rotations are cached under the largest stamp on the chain up to the root,
 * so a newer stamp on an ancestor outdates its descendants' caches without visiting them.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", Name(), newParent->Name());
        return;
    }
    // World values must be read before the parent changes, because these getters go through the
    // current parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();
    if (parent) {
        auto& sib = parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent = newParent;
    Touch();
    if (parent) parent->children.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // Dividing by the new parent's world scale keeps the size: 6 under a parent of 2 gives a
        // local 3. A parent axis of 0 has no inverse, so the world value is stored as it is.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Touch();
    }
    OnParentChanged();
    if (GameObject* go = GetGameObject()) Runtime::Get().UpdateActiveState(go);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= ChildCount()) {
        Log::Error("GetChild: index {} out of range on '{}' ({} children)", i, Name(), ChildCount());
        return nullptr;
    }
    return children[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    if (!parent) {
        // Roots are ordered by creation.
        int idx = 0;
        for (GameObject* g : Runtime::Get().AllGameObjects()) {
            if (g->GetTransform()->parent) continue;
            if (g->GetTransform() == this) return idx;
            ++idx;
        }
        return 0;
    }
    auto& sib = parent->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& sib = parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The clamp counts the siblings without this one: with A, B, C, moving A to 2 gives B, C, A,
    // and the 3 passed by SetAsLastSibling also becomes 2.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

// Each part between slashes is matched against direct children only, and the first match wins
// without backtracking. A trailing slash adds an empty part, which needs a child with an empty
// name.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children)
            if (c->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return t;
}

// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

void Transform::SetLocalEulerAngles(Vector3 e) {
    // The angles are kept as given, not read back from the quaternion, so 370 stays 370.
    localEuler = e;
    localRotation = Quaternion::Euler(e);
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation = q;
    localEuler = q.EulerAngles();
    Touch();
}

uint64_t Transform::WorldStamp() const {
    uint64_t s = stamp;
    for (const Transform* p = parent; p; p = p->parent)
        s = std::max(s, p->stamp);
    return s;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    // The same product either way, so a cached matrix is bit for bit the one
    // a fresh walk would give.
    uint64_t s = stamp;
    // With a layout-placed transform anywhere on the chain, the stamps are not relied on and the
    // matrix is rebuilt on each call.
    bool cacheable = !placedByLayout;
    for (const Transform* p = parent; p; p = p->parent) {
        s = std::max(s, p->stamp);
        cacheable = cacheable && !p->placedByLayout;
    }
    if (cacheable && s == worldMatrixStamp) return worldMatrix;
    Matrix4x4 local = Matrix4x4::TRS(LocalPosition(), localRotation, localScale);
    Matrix4x4 world = parent ? parent->LocalToWorldMatrix() * local : local;
    if (cacheable) {
        worldMatrix = world;
        worldMatrixStamp = s;
    }
    return world;
}

Vector3 Transform::Position() const {
    return parent ? parent->LocalToWorldMatrix().MultiplyPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent ? parent->WorldToLocalMatrix().MultiplyPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    if (!parent) return localRotation;
    uint64_t s = WorldStamp();
    if (s != worldRotationStamp) {
        worldRotation = parent->Rotation() * localRotation;
        worldRotationStamp = s;
    }
    return worldRotation;
}

void Transform::SetRotation(Quaternion world) {
    // Undoes the product in Rotation: parent times (inverse parent times world) gives world again.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

// Multiplies scales per axis and ignores rotations, so under a rotated, unevenly scaled parent it
// differs from the matrix's real stretch.
Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent; p; p = p->parent)
        s = Vector3::Scale(s, p->localScale);
    return s;
}

}  // namespace engine
