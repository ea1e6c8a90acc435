/*
 * Thins collider outlines by recursion: a span between two kept points either drops everything
 * between them or keeps its farthest point and is split there. `keep` is shared by all levels, and
 * the result is built from it in the original order.
 */
#include "lib/qvm/PolygonColliderExtension.h"

#include <cmath>

namespace lib::qvm {
namespace {
using engine::Vector2;

// Cross product over chord length: for (2,3) against (0,0)-(4,0) it is 12 / 4 = 3. Coinciding ends
// have no direction, so the plain distance is used.
float DistanceToLine(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length = ab.Magnitude();
    if (length <= 0) return Vector2::Distance(p, a);
    return std::fabs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / length;
}

// Both ends of the span are already marked by the caller.
void Reduce(const std::vector<Vector2>& points, size_t first, size_t last, float tolerance, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    float farthest = 0;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        const float d = DistanceToLine(points[i], points[first], points[last]);
        if (d > farthest) {
            farthest = d;
            index = i;
        }
    }
    if (farthest <= tolerance) return;
    keep[index] = true;
    Reduce(points, first, index, tolerance, keep);
    Reduce(points, index, last, tolerance, keep);
}
}  // namespace

std::vector<Vector2> PolygonColliderExtension::DouglasPeucker(const std::vector<Vector2>& points, float tolerance) {
    if (points.size() < 3) return points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    Reduce(points, 0, points.size() - 1, tolerance, keep);
    std::vector<Vector2> out;
    for (size_t i = 0; i < points.size(); ++i)
        if (keep[i]) out.push_back(points[i]);
    return out;
}

void PolygonColliderExtension::Optimize(engine::PolygonCollider2D& collider, float tolerance) {
    for (int i = 0; i < collider.PathCount(); ++i) {
        std::vector<Vector2> path = collider.GetPath(i);
        if (tolerance > 0) {
            std::vector<Vector2> simplified = DouglasPeucker(path, tolerance);
            // Otherwise `path` still holds the full outline.
            if (simplified.size() >= 3) path = std::move(simplified);
        }
        collider.SetPath(i, std::move(path));
    }
}

}  // namespace lib::qvm
