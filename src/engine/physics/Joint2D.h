#pragma once
// Base of the joints. A joint joins the Rigidbody2D of its own object to a
// connected body, or to the world when there is none. Box2D joints cannot be
// switched off, so enabling the component creates the joint and disabling it
// destroys it. A joint that dies with a body reads as not joined.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/Rigidbody2D.h"

class b2Joint;
class b2Body;
class b2World;

namespace engine {

class Joint2D : public Component {
public:
    Rigidbody2D* ConnectedBody() const { return connectedBody.Get(); }
    // nullptr joins to the world. Takes effect at once on a live joint.
    void SetConnectedBody(Rigidbody2D* body);
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool value);
    // True while the Box2D joint exists.
    bool IsJoined() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) = 0;
    // Parameters changed: recreate the joint if it exists.
    void Rebuild();

private:
    friend class PhysicsWorld;
    void DestroyJoint();
    bool TryCreate();

    Ref<Rigidbody2D> connectedBody;
    bool enableCollision = false;
    b2Joint* joint = nullptr;
    uint32_t epoch = 0;
    bool wanted = false;  // enabled and waiting for its body, or joined
    bool registered = false;
};

}  // namespace engine
