#pragma once
// A rigid body on the object's transform. Colliders on the same object become
// its shapes; the physics step moves the transform, and moving the transform
// from code moves the body (teleporting it) at the next sync.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D BodyType() const { return bodyType; }
    // Switching to dynamic wakes the body so that it starts falling at once.
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float s);
    float AngularDamping() const { return angularDamping; }
    void SetAngularDamping(float d);
    float LinearDamping() const { return linearDamping; }
    void SetLinearDamping(float d);

    Vector2 Velocity() const;
    void SetVelocity(Vector2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float Mass() const;
    bool IsAwake() const;
    // The body's pose as the physics sees it (after syncing moved transforms).
    Vector2 Position() const;
    float Rotation() const;  // degrees about z

    b2Body* Body() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void CreateBody();
    void ApplyPose();

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1.0f;
    float angularDamping = 0.0f;
    float linearDamping = 0.0f;

    b2Body* body = nullptr;
    uint32_t epoch = 0;
    // The pose last written to or read from the body, to see transform moves.
    Vector2 syncedPosition;
    float syncedAngle = 0.0f;
    uint64_t syncedStamp = 0;  // the transform's world stamp at the last sync
};

}  // namespace engine
