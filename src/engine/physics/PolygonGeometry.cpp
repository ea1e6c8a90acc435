/*
 * Tests convex polygons with cross products and keeps no state between calls. The signed area
 * gives the winding, and both the convexity test and the point test multiply their cross products
 * by its sign, so either vertex order works. The part test stops at the first check that fails and
 * reports that one.
 */
#include "engine/physics/PolygonGeometry.h"

#include <cmath>

namespace engine::PolygonGeometry {

namespace {
// Box2D welds points closer than half its linear slop (0.005); keep well clear.
constexpr float MIN_EDGE = 0.01f;
constexpr float MIN_AREA = 1e-4f;

float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

float SignedArea(const std::vector<Vector2>& poly) {
    // Summed in double, since for a small polygon far from the origin the large products nearly
    // cancel and float would lose the difference.
    double a = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) {
        const Vector2& p = poly[i];
        const Vector2& q = poly[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a / 2);
}

bool IsUsableConvexPart(const std::vector<Vector2>& poly, std::string* why) {
    auto fail = [&](const char* m) {
        if (why) *why = m;
        return false;
    };
    size_t n = poly.size();
    if (n < 3) return fail("fewer than 3 vertices");
    if (n > static_cast<size_t>(MAX_PART_VERTICES)) return fail("more than 8 vertices");
    // Has to come before the other checks: comparisons with NaN are false, so a NaN vertex would
    // slip through every later test.
    for (const Vector2& p : poly)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fail("a vertex is not a finite number");
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (Vector2::Distance(poly[i], poly[j]) < MIN_EDGE) return fail("two vertices coincide");
    float area = SignedArea(poly);
    if (std::fabs(area) < MIN_AREA) return fail("no area");
    float sign = area > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        // Each corner must turn the same way as the whole outline. A vertex in the middle of a
        // straight edge gives 0 and is refused too.
        float c = Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) * sign;
        if (c <= 1e-7f) return fail("not convex");
    }
    return true;
}

bool ConvexContains(const std::vector<Vector2>& poly, Vector2 p) {
    size_t n = poly.size();
    if (n < 3) return false;
    float sign = SignedArea(poly) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i)
        if (Cross(poly[i], poly[(i + 1) % n], p) * sign < -1e-6f) return false;
    return true;
}

}  // namespace engine::PolygonGeometry
