/*
 * Creates a Box2D weld joint anchored at the owning body's position, with the connected body as
 * body A.
 */
#include "engine/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body* self, b2Body* other) {
    b2WeldJointDef def;
    def.Initialize(other, self, self->GetPosition());
    def.collideConnected = EnableCollision();
    return world.CreateJoint(&def);
}

}  // namespace engine
