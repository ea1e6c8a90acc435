/*
 * Keeps a component's settings and its Box2D body in step. The settings live in the fields, are
 * copied into the body when it is created, and are written to both by the setters, so one set
 * before the body exists is not lost. Everything reaches the body through Body(), which gives null
 * when there is none for the current world epoch; reads then return zero or false. Callers use
 * degrees, the body radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

// A pointer from an earlier epoch is still non-null, so the epoch stored at creation decides
// whether it may be used.
b2Body* Rigidbody2D::Body() const {
    return body && epoch == PhysicsWorld::Get().Epoch() ? body : nullptr;
}

void Rigidbody2D::Awake() {
    PhysicsWorld::Get().Add(this);
    CreateBody();
}

void Rigidbody2D::CreateBody() {
    // A live body is kept, while one from an earlier epoch counts as none and is replaced.
    if (Body()) return;
    PhysicsWorld& w = PhysicsWorld::Get();
    Transform* t = GetTransform();
    Vector3 p = t->Position();
    // The angle about z is read off the rotated right axis: a quarter turn sends it to (0, 1), and
    // atan2(1, 0) is pi/2.
    Vector3 right = t->Rotation() * Vector3::Right();
    b2BodyDef def;
    def.type = ToBox2D(bodyType);
    def.position.Set(p.x, p.y);
    def.angle = std::atan2(right.y, right.x);
    def.gravityScale = gravityScale;
    def.angularDamping = angularDamping;
    def.linearDamping = linearDamping;
    def.enabled = IsActiveAndEnabled();
    def.userData.pointer = PhysicsWorld::Encode(this);
    body = w.World().CreateBody(&def);
    epoch = w.Epoch();
    // Recorded as already synced, so that the pose the body was created with does not look like a
    // later move of the transform.
    syncedPosition = {p.x, p.y};
    syncedAngle = def.angle;
}

void Rigidbody2D::OnEnable() {
    if (b2Body* b = Body()) b->SetEnabled(true);
    PhysicsWorld::Get().MarkDirty();
}

// The body is only disabled, so its velocity and settings are still there when the component is
// enabled again.
void Rigidbody2D::OnDisable() {
    if (b2Body* b = Body()) b->SetEnabled(false);
    PhysicsWorld::Get().MarkDirty();
}

void Rigidbody2D::OnDestroy() {
    // Only a body of the current epoch is handed back to the world; the pointer is cleared either
    // way.
    if (b2Body* b = Body()) PhysicsWorld::Get().DestroyBody(b);
    body = nullptr;
    PhysicsWorld::Get().MarkDirty();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (b2Body* b = Body()) {
        b->SetType(ToBox2D(type));
        if (type == RigidbodyType2D::Dynamic) b->SetAwake(true);
    }
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale = s;
    if (b2Body* b = Body()) b->SetGravityScale(s);
}

void Rigidbody2D::SetAngularDamping(float d) {
    angularDamping = d;
    if (b2Body* b = Body()) b->SetAngularDamping(d);
}

void Rigidbody2D::SetLinearDamping(float d) {
    linearDamping = d;
    if (b2Body* b = Body()) b->SetLinearDamping(d);
}

Vector2 Rigidbody2D::Velocity() const {
    b2Body* b = Body();
    if (!b) return {};
    b2Vec2 v = b->GetLinearVelocity();
    return {v.x, v.y};
}

// Velocity has no field of its own here, so a value set while there is no body is dropped, unlike
// damping or gravity scale.
void Rigidbody2D::SetVelocity(Vector2 v) {
    if (b2Body* b = Body()) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::AngularVelocity() const {
    b2Body* b = Body();
    return b ? b->GetAngularVelocity() * Mathf::Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (b2Body* b = Body()) b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

float Rigidbody2D::Mass() const {
    b2Body* b = Body();
    return b ? b->GetMass() : 0.0f;
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = Body();
    return b && b->IsAwake();
}

Vector2 Rigidbody2D::Position() const {
    // Syncing first lets a transform moved from code show in the result; the read can therefore
    // move bodies although the method is const.
    PhysicsWorld::Get().SyncTransforms();
    b2Body* b = Body();
    if (!b) return {};
    return {b->GetPosition().x, b->GetPosition().y};
}

float Rigidbody2D::Rotation() const {
    PhysicsWorld::Get().SyncTransforms();
    b2Body* b = Body();
    return b ? b->GetAngle() * Mathf::Rad2Deg : 0.0f;
}

}  // namespace engine
