/*
 * Creates a Box2D revolute joint from an anchor in the object's space, going through world space
 * to reach each body's own frame. Changing either anchor rebuilds the joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/GameObject.h"

namespace engine {

void HingeJoint2D::SetAnchor(Vector2 a) {
    anchor = a;
    Rebuild();
}

void HingeJoint2D::SetConnectedAnchor(Vector2 a) {
    connectedAnchor = a;
    // An anchor set by hand must survive the rebuild, which would otherwise overwrite it.
    autoConfigureConnectedAnchor = false;
    Rebuild();
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* self, b2Body* other) {
    Vector3 worldAnchor = GetTransform()->TransformPoint(Vector3(anchor.x, anchor.y, 0));
    b2RevoluteJointDef def;
    def.bodyA = other;
    def.bodyB = self;
    def.collideConnected = EnableCollision();
    def.localAnchorB = self->GetLocalPoint(b2Vec2(worldAnchor.x, worldAnchor.y));
    if (autoConfigureConnectedAnchor) {
        def.localAnchorA = other->GetLocalPoint(b2Vec2(worldAnchor.x, worldAnchor.y));
        connectedAnchor = {def.localAnchorA.x, def.localAnchorA.y};  // the world's frame is the identity
    } else {
        def.localAnchorA.Set(connectedAnchor.x, connectedAnchor.y);
    }
    // Taking the present angle between the bodies as reference makes the joint's angle start at
    // zero.
    def.referenceAngle = self->GetAngle() - other->GetAngle();
    return world.CreateJoint(&def);
}

}  // namespace engine
