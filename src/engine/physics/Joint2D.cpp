/*
 * Keeps a Box2D joint in step with its component: enabling asks for it, disabling destroys it, and
 * changing a setting rebuilds it. Creation may have to wait for a locked world or an absent body,
 * so TryCreate can be called repeatedly and does nothing once joined.
 */
#include "engine/physics/Joint2D.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

bool Joint2D::IsJoined() const {
    return joint && epoch == PhysicsWorld::Get().Epoch();
}

void Joint2D::OnEnable() {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (!registered) {
        w.Add(this);
        registered = true;
    }
    wanted = true;
    TryCreate();
}

void Joint2D::OnDisable() {
    wanted = false;
    DestroyJoint();
}

void Joint2D::OnDestroy() {
    wanted = false;
    DestroyJoint();
}

bool Joint2D::TryCreate() {
    if (IsJoined()) return true;
    // A pointer left from another epoch is dropped without being destroyed.
    joint = nullptr;
    PhysicsWorld& w = PhysicsWorld::Get();
    if (w.IsLocked()) return false;  // picked up by the next sync
    Rigidbody2D* self = GetComponent<Rigidbody2D>();
    b2Body* a = self && self->IsActiveAndEnabled() ? self->Body() : nullptr;
    b2Body* b = w.Ground();
    // Without a connected body the ground is used; one that is set but inactive gives null, so the
    // joint waits and is not pinned to the world.
    if (Rigidbody2D* other = connectedBody.Get()) b = other->IsActiveAndEnabled() ? other->Body() : nullptr;
    if (!a || !b || a == b) {
        w.MarkDirty();  // tried again at the next sync
        return false;
    }
    // Both bodies must stand where their transforms are before the anchors are measured.
    w.SyncBody(self);
    if (Rigidbody2D* other = connectedBody.Get()) w.SyncBody(other);
    joint = CreateJoint(w.World(), a, b);
    if (!joint) return false;
    // Lets the physics world find this component from the Box2D joint.
    joint->GetUserData().pointer = PhysicsWorld::Encode(this);
    epoch = w.Epoch();
    return true;
}

void Joint2D::DestroyJoint() {
    PhysicsWorld& w = PhysicsWorld::Get();
    if (IsJoined()) w.World().DestroyJoint(joint);
    joint = nullptr;
}

void Joint2D::Rebuild() {
    // While disabled, a new setting is only stored; OnEnable creates the joint with it.
    if (!wanted) return;
    DestroyJoint();
    TryCreate();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody = body;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool value) {
    enableCollision = value;
    Rebuild();
}

}  // namespace engine
