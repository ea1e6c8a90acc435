#pragma once
// Base of the 2D colliders. A collider on an object with a Rigidbody2D is a
// shape of that body; without one it sits on a static body of its own that
// follows the object's transform. Its physics layer is the object's layer,
// kept in the fixtures' user data for our own layer-mask queries.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

class Collider2D : public Component {
public:
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 o);
    float Density() const { return density; }
    void SetDensity(float d);
    float Friction() const { return friction; }
    void SetFriction(float f);
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool t);

    // The Rigidbody2D this collider is a shape of, or nullptr.
    Rigidbody2D* AttachedRigidbody() const;
    // Whether the world point lies inside any of the collider's shapes.
    bool OverlapPoint(Vector2 worldPoint) const;
    // Number of Box2D shapes the collider has right now (after a sync).
    int ShapeCount() const;
    // Physics layer as the queries see it.
    int PhysicsLayer() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shapes in the local space of the object, scaled by the object's scale.
    virtual void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vector2 scale) const = 0;
    // The shape changed: rebuilt at the next sync (before a step or a query).
    void MarkDirty();

private:
    mutable Ref<Rigidbody2D> rbCache;
    mutable uint32_t rbRevision = ~0u;
    friend class PhysicsWorld;
    void DestroyFixtures();

    Vector2 offset;
    float density = 1.0f;
    float friction = 0.4f;
    bool isTrigger = false;

    bool dirty = true;
    uint32_t epoch = 0;
    std::vector<b2Fixture*> fixtures;
    b2Body* builtOn = nullptr;  // the body the fixtures hang on
    b2Body* ownBody = nullptr;  // the static body used when there is no Rigidbody2D
    Vector2 builtScale{1, 1};
    int builtLayer = -1;
    Vector2 syncedPosition;
    float syncedAngle = 0.0f;
    uint64_t syncedStamp = 0;  // the transform's world stamp at the last sync
};

}  // namespace engine
