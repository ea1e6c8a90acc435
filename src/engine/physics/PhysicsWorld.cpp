/*
 * Keeps the Box2D world and the engine's components in agreement. A step brings changed transforms
 * into bodies and fixtures, trims the pair search, advances Box2D and writes the moved poses back.
 * Components are registered through Ref handles, and each fixture made here owns a heap tag whose
 * layer is counted for the trimming. The dirty flag and the transform stamps decide how much a
 * sync visits, while the epoch tells components that their Box2D pointers belong to a world that
 * has been destroyed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/physics/BroadPhaseMoves.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Encode puts the slot index in the upper 32 bits and the generation in the lower 32.
static_assert(sizeof(uintptr_t) >= 8, "handles in Box2D user data need 64 bits");

namespace {

// Measures where the rotated x axis points in the plane, so the result lies between -pi and pi
// however often the object has turned.
float WorldAngle(const Transform* t) {
    Vector3 right = t->Rotation() * Vector3::Right();
    return std::atan2(right.y, right.x);
}

// Transforms store rotations as quaternions, so a pose read back can differ from
// the one written by rounding; only a real move teleports the body.
bool Moved(Vector2 a, Vector2 b, float angleA, float angleB) {
    // Takes the short way round: 3.14 and -3.14 differ by about 0.003 here, not by 6.28.
    float da = std::remainder(angleA - angleB, 2.0f * Mathf::PI);
    return std::fabs(a.x - b.x) > 1e-5f || std::fabs(a.y - b.y) > 1e-5f || std::fabs(da) > 1e-5f;
}

Vector2 LossyScale2(const Transform* t) {
    Vector3 s = t->LossyScale();
    return {s.x, s.y};
}

template <typename T>
void Compact(std::vector<Ref<T>>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](const Ref<T>& r) { return !r; }), v.end());
}

}  // namespace

// Box2D tells us about joints and fixtures that die with their body; we only
// clear our handles here and never touch the world.
class PhysicsWorld::Listener : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint* joint) override {
        PhysicsWorld::Get().MarkDirty();
        // The pointer comparison leaves a component alone if it already holds a different joint.
        // With wanted cleared, RunPendingJoints does not try to create the joint again.
        if (auto* j = Decode<Joint2D>(joint->GetUserData().pointer); j && j->joint == joint) {
            j->joint = nullptr;
            j->wanted = false;
        }
        joint->GetUserData().pointer = 0;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        FixtureTag* tag = Tag(fixture);
        if (!tag) return;
        if (Collider2D* c = tag->collider.Get()) {
            // The fixture is about to be freed, so it must leave the list before
            // DestroyColliderFixtures could destroy it again. Clearing builtOn and setting dirty
            // makes the next sync of an active collider rebuild it.
            auto& fs = c->fixtures;
            fs.erase(std::remove(fs.begin(), fs.end(), fixture), fs.end());
            c->builtOn = nullptr;
            c->dirty = true;
        }
        PhysicsWorld::Get().MarkDirty();
        PhysicsWorld::Get().DropTag(fixture);
    }
};

// Contacts follow our 32-layer matrix; Box2D's 16-bit filter is not used.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld& w) : owner(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const FixtureTag* ta = Tag(a);
        const FixtureTag* tb = Tag(b);
        // An untagged fixture has no layer to look up and collides with everything.
        if (!ta || !tb) return true;
        return owner.LayersCollide(ta->layer, tb->layer);
    }

private:
    const PhysicsWorld& owner;
};

// The instance is made on first use and not deleted. The constructor must not call Get(), directly
// or through the listener, because re-entering the initialiser of a static is undefined.
PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* instance = [] {
        auto* w = new PhysicsWorld();
        Runtime::RegisterSystem(FramePhase::FixedUpdate, "physics", [] { Get().Step(Time::FixedDeltaTime()); });
        Runtime::RegisterResetHook("physics", [] { Get().Recreate(); });
        return w;
    }();
    return *instance;
}

PhysicsWorld::PhysicsWorld() {
    Recreate();
}

void PhysicsWorld::Clear() {
    if (!world) return;
    // Destroying a b2World does not call the destruction listener, so the heap tags have to be
    // freed here while the fixtures still exist.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            DropTag(f);
    world.reset();
    ground = nullptr;
}

void PhysicsWorld::Recreate() {
    Clear();
    ++epoch;
    world = std::make_unique<b2World>(b2Vec2(PhysicsSettings::GRAVITY.x, PhysicsSettings::GRAVITY.y));
    listener = std::make_unique<Listener>();
    filter = std::make_unique<Filter>(*this);
    world->SetDestructionListener(listener.get());
    world->SetContactFilter(filter.get());
    b2BodyDef def;
    ground = world->CreateBody(&def);
    // Components that outlive the old world are no longer visited by a sync unless they are passed
    // to Add again.
    bodies.clear();
    colliders.clear();
    joints.clear();
    fixturesOnLayer.fill(0);
    fixturesOffLayers = 0;
    dirty = true;
    // Everything collides by default; the loops below then clear the block for layers 6 to 31,
    // each layer with itself included. Layer 3 still collides with layer 6.
    for (auto& row : collide)
        row.set();
    for (int a = PhysicsSettings::FIRST_BOARD_LAYER; a <= PhysicsSettings::LAST_BOARD_LAYER; ++a)
        for (int b = PhysicsSettings::FIRST_BOARD_LAYER; b <= PhysicsSettings::LAST_BOARD_LAYER; ++b)
            SetLayersCollide(a, b, PhysicsSettings::BOARD_LAYERS_COLLIDE);
}

// Slot 5 with generation 2 becomes 0x500000002, which Decode splits again. Zero stands for no
// object.
uintptr_t PhysicsWorld::Encode(const Object* o) {
    if (!o) return 0;
    return (static_cast<uintptr_t>(o->SlotIndex()) << 32) | o->SlotGeneration();
}

void PhysicsWorld::Add(Rigidbody2D* body) {
    bodies.emplace_back(body);
    dirty = true;
}
void PhysicsWorld::Add(Collider2D* collider) {
    colliders.emplace_back(collider);
    dirty = true;
}
void PhysicsWorld::Add(Joint2D* joint) {
    joints.emplace_back(joint);
    dirty = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return collide[a][b];
}

// Both halves are written because LayersCollide reads one cell and SkipLonePairSearches takes a
// row as the complete set of layers that one collides with.
void PhysicsWorld::SetLayersCollide(int a, int b, bool value) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    collide[a][b] = value;
    collide[b][a] = value;
}

void PhysicsWorld::DestroyBody(b2Body* body) {
    if (body && world) world->DestroyBody(body);
}

void PhysicsWorld::DestroyColliderFixtures(Collider2D* c) {
    // After a recreation these pointers lead into freed memory, so they are only forgotten, not
    // destroyed.
    if (c->epoch == epoch && c->builtOn) {
        for (b2Fixture* f : c->fixtures) {
            // The tag goes first, since destroying the fixture frees the user data that leads to
            // it. Box2D does not report fixtures destroyed explicitly, so the listener would not
            // free it.
            DropTag(f);
            c->builtOn->DestroyFixture(f);
        }
    }
    c->fixtures.clear();
    c->builtOn = nullptr;
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
    // Must run before epoch is updated below, since it compares the old value to tell whether the
    // fixtures still exist.
    DestroyColliderFixtures(c);
    if (c->epoch != epoch) c->ownBody = nullptr;
    c->epoch = epoch;
    Transform* t = c->GetTransform();
    Rigidbody2D* rb = c->AttachedRigidbody();
    b2Body* target = rb ? rb->Body() : nullptr;
    if (target) {
        // A rigidbody has taken over, so the private static body is no longer needed. Its fixtures
        // were already removed above.
        if (c->ownBody) DestroyBody(c->ownBody);
        c->ownBody = nullptr;
    } else {
        if (!c->ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            Vector3 p = t->Position();
            def.position.Set(p.x, p.y);
            def.angle = WorldAngle(t);
            def.userData.pointer = Encode(c);
            c->ownBody = world->CreateBody(&def);
            // Recording the pose used here keeps SyncCollider from moving the new body straight
            // away.
            c->syncedPosition = {p.x, p.y};
            c->syncedAngle = def.angle;
        }
        target = c->ownBody;
    }
    Vector2 scale = LossyScale2(t);
    std::vector<std::unique_ptr<b2Shape>> shapes;
    // A scale near zero would collapse the shapes, so the collider is left with no fixtures but
    // still counts as built. A negative scale, as on a mirrored object, is passed on to
    // BuildShapes.
    if (std::isfinite(scale.x) && std::isfinite(scale.y) && std::fabs(scale.x) > 1e-6f && std::fabs(scale.y) > 1e-6f)
        c->BuildShapes(shapes, scale);
    int layer = c->GetGameObject()->Layer();
    for (auto& s : shapes) {
        b2FixtureDef def;
        def.shape = s.get();
        def.density = c->density;
        def.friction = c->friction;
        def.isSensor = c->isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(NewTag(c, layer));
        // CreateFixture clones the shape, so the local list may free its own copies on return.
        c->fixtures.push_back(target->CreateFixture(&def));
    }
    c->builtOn = target;
    c->builtScale = scale;
    c->builtLayer = layer;
    c->dirty = false;
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    if (!rb->IsActiveAndEnabled()) return;
    if (!rb->Body()) rb->CreateBody();
    b2Body* body = rb->Body();
    if (!body) return;
    Transform* t = rb->GetTransform();
    Vector3 p = t->Position();
    float angle = WorldAngle(t);
    if (Moved({p.x, p.y}, rb->syncedPosition, angle, rb->syncedAngle)) {
        body->SetTransform(b2Vec2(p.x, p.y), angle);
        // SetTransform does not wake a sleeping body, which would otherwise hang still in its new
        // place.
        if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
        rb->syncedPosition = {p.x, p.y};
        rb->syncedAngle = angle;
    }
    rb->syncedStamp = t->WorldStamp();
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    if (!c->IsActiveAndEnabled()) return;
    Transform* t = c->GetTransform();
    Rigidbody2D* rb = c->AttachedRigidbody();
    b2Body* target = rb ? rb->Body() : nullptr;
    Vector2 scale = LossyScale2(t);
    bool stale = c->epoch != epoch;
    // A change of body forces a rebuild. If a collider on its own static body gains a rigidbody,
    // target is set but builtOn is still the static body, so its fixtures are made anew on the
    // rigidbody's body.
    bool wrongBody = stale || (target ? c->builtOn != target : (!c->ownBody || c->builtOn != c->ownBody));
    bool rescaled = std::fabs(scale.x - c->builtScale.x) > 1e-6f || std::fabs(scale.y - c->builtScale.y) > 1e-6f;
    if (c->dirty || wrongBody || rescaled) {
        RebuildCollider(c);
    } else if (int layer = c->GetGameObject()->Layer(); layer != c->builtLayer) {
        // A change of layer alone keeps the fixtures; Refilter makes Box2D ask the filter about
        // their pairs again.
        for (b2Fixture* f : c->fixtures) {
            MoveTag(f, layer);
            f->Refilter();
        }
        c->builtLayer = layer;
    }
    // Only a collider on its own static body is moved here; otherwise SyncBody moves the shared
    // body.
    if (!target && c->ownBody) {
        Vector3 p = t->Position();
        float angle = WorldAngle(t);
        if (Moved({p.x, p.y}, c->syncedPosition, angle, c->syncedAngle)) {
            c->ownBody->SetTransform(b2Vec2(p.x, p.y), angle);
            c->syncedPosition = {p.x, p.y};
            c->syncedAngle = angle;
        }
    }
    c->syncedStamp = t->WorldStamp();
}

int& PhysicsWorld::FixturesOn(int layer) {
    return layer >= 0 && layer < 32 ? fixturesOnLayer[static_cast<size_t>(layer)] : fixturesOffLayers;
}

FixtureTag* PhysicsWorld::NewTag(Collider2D* c, int layer) {
    ++FixturesOn(layer);
    return new FixtureTag{Ref<Collider2D>(c), layer};
}

void PhysicsWorld::DropTag(b2Fixture* f) {
    if (FixtureTag* tag = Tag(f)) {
        // Uses the layer stored in the tag, which is the one that was counted, even if the object
        // has changed layer since.
        --FixturesOn(tag->layer);
        delete tag;
    }
    f->GetUserData().pointer = 0;
}

void PhysicsWorld::MoveTag(b2Fixture* f, int layer) {
    FixtureTag* tag = Tag(f);
    --FixturesOn(tag->layer);
    ++FixturesOn(layer);
    tag->layer = layer;
}

void PhysicsWorld::SkipLonePairSearches() {
    // A fixture outside layers 0 to 31 collides with every layer, so no layer can be lone.
    if (fixturesOffLayers > 0) return;
    std::bitset<32> present, crowded;  // layers holding one fixture or more, two or more
    for (size_t l = 0; l < 32; ++l) {
        present[l] = fixturesOnLayer[l] > 0;
        crowded[l] = fixturesOnLayer[l] > 1;
    }
    std::bitset<32> lone;
    for (size_t l = 0; l < 32; ++l) {
        std::bitset<32> others = present;
        // A layer counts as its own neighbour only with two or more fixtures. One fixture on layer
        // 3 and nothing elsewhere makes layer 3 lone; a second one there puts the bit back, and if
        // the layer collides with itself it is no longer lone.
        others[l] = crowded[l];
        lone[l] = (others & collide[l]).none();
    }
    if (lone.none()) return;
    BroadPhaseMoves::DropLone(*world, [&lone](b2Fixture* f) {
        const FixtureTag* tag = Tag(f);
        return tag && tag->layer >= 0 && tag->layer < 32 && lone[static_cast<size_t>(tag->layer)];
    });
}

// A joint that cannot be made yet sets dirty again, so the next sync retries it. This has to run
// after SyncTransforms has cleared the flag.
void PhysicsWorld::RunPendingJoints() {
    for (auto& r : joints)
        if (Joint2D* j = r.Get(); j && j->wanted && !j->IsJoined() && !j->TryCreate()) dirty = true;
}

void PhysicsWorld::SyncTransforms() {
    // A call arriving during a sync, for instance from a component being built, returns at once
    // instead of recursing.
    if (syncing) return;
    if (!dirty && Transform::Revision() == syncedRevision) return;
    syncing = true;
    // Only transforms moved: a body or collider whose transform (and every
    // one above it) kept its stamp since its last sync has nothing to bring
    // over. Anything else (components, enabling, shapes) marks the world dirty
    // and everything is looked at again.
    bool everything = dirty;
    // Cleared before the work starts, so a change marked during the sync is kept for the next one.
    dirty = false;
    if (everything) {
        Compact(bodies);
        Compact(colliders);
        Compact(joints);
    }
    // Bodies come before colliders, which attach to them, and joints come last. Indexing stays
    // valid if Add grows a list during the loop, where iterators would not.
    for (size_t i = 0; i < bodies.size(); ++i)
        if (Rigidbody2D* rb = bodies[i].Get();
            rb && (everything || rb->GetTransform()->WorldStamp() != rb->syncedStamp))
            SyncBody(rb);
    for (size_t i = 0; i < colliders.size(); ++i)
        if (Collider2D* c = colliders[i].Get(); c && (everything || c->GetTransform()->WorldStamp() != c->syncedStamp))
            SyncCollider(c);
    RunPendingJoints();
    syncedRevision = Transform::Revision();
    syncing = false;
}

void PhysicsWorld::WriteBack() {
    for (auto& r : bodies) {
        Rigidbody2D* rb = r.Get();
        if (!rb || !rb->IsActiveAndEnabled()) continue;
        b2Body* body = rb->Body();
        // A sleeping body has not moved, so its transform is left untouched.
        if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        Transform* t = rb->GetTransform();
        // Box2D knows nothing of depth, so z is carried over.
        float z = t->Position().z;
        t->SetPosition({p.x, p.y, z});
        t->SetRotation(Quaternion::Euler(0, 0, angle * Mathf::Rad2Deg));
        // Stores what the transform reports, not what Box2D gave, so the next sync compares like
        // with like: a body angle of 7 radians reads back as about 0.717.
        Vector3 back = t->Position();
        rb->syncedPosition = {back.x, back.y};
        rb->syncedAngle = WorldAngle(t);
        rb->syncedStamp = t->WorldStamp();
    }
}

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that NaN is refused too. With dt at 0 not even the sync runs.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    SyncTransforms();
    // Needs the fixture counts left by the sync and must precede the step, which searches for
    // pairs.
    SkipLonePairSearches();
    world->Step(dt, PhysicsSettings::VELOCITY_ITERATIONS, PhysicsSettings::POSITION_ITERATIONS);
    WriteBack();
}

}  // namespace engine
