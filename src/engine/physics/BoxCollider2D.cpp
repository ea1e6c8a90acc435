/*
 * Builds one Box2D polygon from the size and offset, both multiplied by the object's scale.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 s) {
    size = s;
    MarkDirty();
}

void BoxCollider2D::BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vector2 scale) const {
    float hx = std::fabs(size.x * scale.x) / 2;
    float hy = std::fabs(size.y * scale.y) / 2;
    // SetAsBox takes half extents, so a side under 0.01 after scaling yields no shape at all.
    if (!std::isfinite(hx) || !std::isfinite(hy) || hx < 0.005f || hy < 0.005f) return;
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(hx, hy, b2Vec2(Offset().x * scale.x, Offset().y * scale.y), 0.0f);
    out.push_back(std::move(box));
}

}  // namespace engine
