/*
 * Keeps a collider's settings and marks them dirty on change, leaving the building of fixtures to
 * the physics world's sync. Queries force that sync first, so they see the latest settings. The
 * epoch tells whether the stored Box2D pointers belong to the present world; the code here
 * compares it before it follows them.
 */
#include "engine/physics/Collider2D.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void Collider2D::Awake() {
    PhysicsWorld::Get().Add(this);
    dirty = true;
}

void Collider2D::MarkDirty() {
    dirty = true;
    PhysicsWorld::Get().MarkDirty();
}

void Collider2D::OnEnable() {
    MarkDirty();
}

void Collider2D::OnDisable() {
    DestroyFixtures();
}

void Collider2D::OnDestroy() {
    DestroyFixtures();
}

void Collider2D::DestroyFixtures() {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.DestroyColliderFixtures(this);
    // After a change of epoch the body pointer belongs to an earlier world, so it is only
    // forgotten, not destroyed.
    if (ownBody && epoch == w.Epoch()) w.DestroyBody(ownBody);
    ownBody = nullptr;
    MarkDirty();
}

void Collider2D::SetOffset(Vector2 o) {
    offset = o;
    MarkDirty();
}
void Collider2D::SetDensity(float d) {
    density = d;
    MarkDirty();
}
void Collider2D::SetFriction(float f) {
    friction = f;
    MarkDirty();
}
void Collider2D::SetTrigger(bool t) {
    isTrigger = t;
    MarkDirty();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Looked up again only when the object's components change: physics asks every step.
    if (GameObject* go = GetGameObject(); go->ComponentRevision() != rbRevision) {
        rbCache = GetComponent<Rigidbody2D>();
        rbRevision = go->ComponentRevision();
    }
    Rigidbody2D* rb = rbCache.Get();
    // A disabled body counts as none, though it stays cached; enabling it needs no new lookup.
    return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    if (!IsActiveAndEnabled()) return false;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    if (epoch != w.Epoch()) return false;
    // The point is in world space, and one shape containing it is enough.
    for (b2Fixture* f : fixtures)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

int Collider2D::ShapeCount() const {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    return epoch == w.Epoch() ? static_cast<int>(fixtures.size()) : 0;
}

int Collider2D::PhysicsLayer() const {
    return GetGameObject()->Layer();
}

}  // namespace engine
