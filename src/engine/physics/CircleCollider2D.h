#pragma once
// A circle in the object's local space; it scales with the larger of x and y.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float r);

protected:
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vector2 scale) const override;

private:
    float radius = 0.5f;
};

}  // namespace engine
