#pragma once
// The Box2D world behind the physics components: the one place that creates
// and destroys Box2D objects, syncs transforms both ways around each step and
// turns Box2D's destruction callbacks into cleared handles. Engine-internal;
// game code uses the components and Physics2D.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;

// What a fixture carries in its user data: its collider by handle and its layer.
struct FixtureTag {
    Ref<Collider2D> collider;
    int layer = 0;
};

class PhysicsWorld {
public:
    // Creates the world (and hooks the physics step into the frame) on first use.
    static PhysicsWorld& Get();

    b2World& World() { return *world; }
    // Changes each time the world is recreated; components holding Box2D
    // pointers from an older world treat them as gone.
    uint32_t Epoch() const { return epoch; }
    b2Body* Ground() { return ground; }

    void Add(Rigidbody2D* body);
    void Add(Collider2D* collider);
    void Add(Joint2D* joint);

    // Cheap when nothing changed since the last sync (no transform moved, no
    // layer or collider changed, no component came or went).
    void SyncTransforms();
    void MarkDirty() { dirty = true; }
    // Brings one body to its transform's pose (before a joint measures anchors).
    void SyncBody(Rigidbody2D* rb);
    void Step(float dt);

    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);

    // Box2D objects must not change while the world is stepping.
    bool IsLocked() const { return world->IsLocked(); }

    // Handles stored in Box2D user data.
    static uintptr_t Encode(const Object* o);
    template <typename T>
    static T* Decode(uintptr_t v) {
        if (!v) return nullptr;
        return dynamic_cast<T*>(detail::LookUpObject(static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v)));
    }
    static FixtureTag* Tag(b2Fixture* f) { return reinterpret_cast<FixtureTag*>(f->GetUserData().pointer); }

    // Used by the components.
    void RebuildCollider(Collider2D* c);
    void DestroyColliderFixtures(Collider2D* c);
    void DestroyBody(b2Body* body);

private:
    PhysicsWorld();
    void Recreate();
    void Clear();
    void SyncCollider(Collider2D* c);
    void WriteBack();
    void RunPendingJoints();
    // Every fixture carries a tag, made and dropped here, so that the world
    // knows how many fixtures each layer holds.
    FixtureTag* NewTag(Collider2D* c, int layer);
    void DropTag(b2Fixture* f);
    void MoveTag(b2Fixture* f, int layer);
    int& FixturesOn(int layer);
    // Before a step: proxies whose layer collides with no layer holding another
    // fixture are left out of Box2D's pair search (every pair of theirs would be
    // refused by the filter anyway).
    void SkipLonePairSearches();

    class Listener;
    class Filter;
    std::unique_ptr<b2World> world;
    std::unique_ptr<Listener> listener;
    std::unique_ptr<Filter> filter;
    b2Body* ground = nullptr;
    uint32_t epoch = 0;
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Ref<Collider2D>> colliders;
    std::vector<Ref<Joint2D>> joints;
    std::array<std::bitset<32>, 32> collide;
    std::array<int, 32> fixturesOnLayer{};
    int fixturesOffLayers = 0;  // a layer outside 0..31 collides with everything
    bool syncing = false;
    bool dirty = true;
    uint64_t syncedRevision = 0;
};

}  // namespace engine
