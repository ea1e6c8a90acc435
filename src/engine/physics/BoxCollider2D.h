#pragma once
// An axis-aligned box in the object's local space.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size; }
    void SetSize(Vector2 s);

protected:
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vector2 scale) const override;

private:
    Vector2 size{1, 1};
};

}  // namespace engine
