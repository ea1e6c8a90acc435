/*
 * Builds one Box2D circle from the radius and offset under the object's scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    radius = r;
    MarkDirty();
}

void CircleCollider2D::BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vector2 scale) const {
    // The absolute values make mirrored objects work: radius 0.5 at scale (2, -3) gives 1.5.
    float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!std::isfinite(r) || r <= 0) return;
    auto c = std::make_unique<b2CircleShape>();
    c->m_radius = r;
    c->m_p.Set(Offset().x * scale.x, Offset().y * scale.y);
    out.push_back(std::move(c));
}

}  // namespace engine
