#pragma once
// Position, rotation and scale relative to a parent, and the hierarchy itself.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;

    Transform* Parent() const { return parent; }
    // keepWorld keeps the world position, rotation and (approximately) scale.
    void SetParent(Transform* newParent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(const std::string& path) const;  // "a/b/c" below this transform
    Transform* Root();
    bool IsChildOf(const Transform* other) const;

    virtual Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 p) {
        localPosition = p;
        Touch();
    }
    Vector3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vector3 e);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 s) {
        localScale = s;
        Touch();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }

    void Translate(Vector3 d) { SetPosition(Position() + d); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(LocalRotation() * Quaternion::Euler(eulerDegrees)); }

    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    // Bumped by every change of a local pose or a parent, and of an object's
    // layer, so that systems mirroring the scene (physics) can skip their
    // sync when nothing changed.
    static uint64_t Revision() { return revision; }
    static void BumpRevision() { ++revision; }
    // The revision of the latest change to this transform or any transform
    // above it: a system that saw this stamp before has nothing new to read.
    uint64_t WorldStamp() const;
    // Records a change of this transform (its pose, its parent or its object's layer).
    void Touch() { stamp = ++revision; }

protected:
    // Rect transforms place themselves from fields that change without a
    // setter, so no world matrix at or below one is ever cached.
    bool placedByLayout = false;

    // Called on the transform and its whole subtree after its parent changed.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Vector3 localEuler;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};
    uint64_t stamp = 0;
    // World matrix and rotation as computed at a world stamp; the sentinel
    // never equals a stamp, so a new transform computes them once.
    static constexpr uint64_t NOT_CACHED = ~uint64_t{0};
    mutable Matrix4x4 worldMatrix;
    mutable Quaternion worldRotation;
    mutable uint64_t worldMatrixStamp = NOT_CACHED;
    mutable uint64_t worldRotationStamp = NOT_CACHED;
    inline static uint64_t revision = 0;
};

}  // namespace engine
