#pragma once
// Welds the body to the connected body (or the world) in the pose they have
// when the joint is created.
#include "engine/physics/Joint2D.h"

namespace engine {

class FixedJoint2D : public Joint2D {
protected:
    b2Joint* CreateJoint(b2World& world, b2Body* self, b2Body* other) override;
};

}  // namespace engine
