#pragma once
// Outline simplification of polygon colliders (Douglas-Peucker), an editor
// step for colliders traced from sprites with more points than they need.
#include <vector>

#include "engine/Math.h"
#include "engine/physics/PolygonCollider2D.h"

namespace lib::qvm {

struct PolygonColliderExtension {
    // Every path of the collider simplified at `tolerance` (world units in the
    // collider's local space); 0 or less puts the paths back unchanged. A path
    // that would fall below a triangle is kept as it was, so the collider still builds.
    static void Optimize(engine::PolygonCollider2D& collider, float tolerance);
    // The points kept by the reduction of an open polyline: the two ends always,
    // and every point further than `tolerance` from the chord of its span.
    static std::vector<engine::Vector2> DouglasPeucker(const std::vector<engine::Vector2>& points, float tolerance);
};

}  // namespace lib::qvm
