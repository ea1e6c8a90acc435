#pragma once
// A pin: the body turns freely about the anchor. The anchor is in the object's
// local space; the connected anchor is in the connected body's local space, or
// in the world without a connected body, and follows the anchor's world
// position at creation while auto-configured.
#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D : public Joint2D {
public:
    Vector2 Anchor() const { return anchor; }
    void SetAnchor(Vector2 a);
    Vector2 ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(Vector2 a);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value) { autoConfigureConnectedAnchor = value; }

protected:
    b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) override;

private:
    Vector2 anchor;
    Vector2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;
};

}  // namespace engine
