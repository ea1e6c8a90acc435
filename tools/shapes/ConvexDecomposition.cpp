/*
 * Cuts an outline, an outer loop followed by its holes, into convex parts that the physics
 * geometry accepts. DecomposeOutline first winds the outer loop counter-clockwise and the holes
 * clockwise, and the later steps depend on that. Bridge then slits the holes into one loop,
 * EarClip cuts the loop into triangles, and Join merges neighbours as long as the result stays
 * usable. The parts are tested and their area compared with the outline's before they are
 * returned; a failure gives nullopt, with the reason in why if the caller passed one.
 */
#include "shapes/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PolygonGeometry.h"

namespace studio {

using engine::Vector2;
namespace geo = engine::PolygonGeometry;

namespace {

// Serves both as a distance between coordinates and as a bound on Cross, which is an area, so
// changing it shifts both kinds of test.
constexpr float EPS = 1e-5f;

// Twice the signed area of triangle o, a, b, positive when b lies left of the line from o to a:
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
bool Same(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < EPS && std::fabs(a.y - b.y) < EPS;
}

// True for a proper crossing, where each segment has its ends on opposite sides of the other.
// Segments that share an end or merely touch do not count; otherwise a slit would be blocked by
// the edges at its own two ends.
bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    if (Same(a, c) || Same(a, d) || Same(b, c) || Same(b, d)) return false;
    float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
    return ((d1 > EPS && d2 < -EPS) || (d1 < -EPS && d2 > EPS)) && ((d3 > EPS && d4 < -EPS) || (d3 < -EPS && d4 > EPS));
}

// Expects a counter-clockwise triangle; a point on an edge counts as outside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) > EPS && Cross(b, c, p) > EPS && Cross(c, a, p) > EPS;
}

bool CrossesAny(Vector2 a, Vector2 b, const std::vector<Polygon>& loops) {
    for (const Polygon& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i)
            if (SegmentsCross(a, b, loop[i], loop[(i + 1) % loop.size()])) return true;
    return false;
}

// Joins each hole to the outer loop by a two-way slit to a vertex it can see.
std::optional<Polygon> Bridge(Polygon outer, std::vector<Polygon> holes, std::string* why) {
    // Rightmost holes go first, and each one joined becomes part of the outer loop that the next
    // may attach to. Reading p[0] needs non-empty holes, which the caller has checked.
    std::sort(holes.begin(), holes.end(), [](const Polygon& a, const Polygon& b) {
        auto mx = [](const Polygon& p) {
            float m = p[0].x;
            for (auto v : p)
                m = std::max(m, v.x);
            return m;
        };
        return mx(a) > mx(b);
    });
    for (size_t h = 0; h < holes.size(); ++h) {
        const Polygon& hole = holes[h];
        size_t mi = 0;
        for (size_t i = 1; i < hole.size(); ++i)
            if (hole[i].x > hole[mi].x) mi = i;
        Vector2 m = hole[mi];
        // A slit must not cross this hole, the holes still to be joined, or the outer loop. Holes
        // joined earlier are already part of outer.
        std::vector<Polygon> others(holes.begin() + static_cast<long>(h), holes.end());
        others.push_back(outer);
        long best = -1;
        float bestD = 1e30f;
        for (size_t i = 0; i < outer.size(); ++i) {
            float d = Vector2::Distance(outer[i], m);
            // The distance is compared first, so the costly crossing test runs just for vertices
            // nearer than the best so far.
            if (d < bestD && !CrossesAny(m, outer[i], others)) {
                best = static_cast<long>(i);
                bestD = d;
            }
        }
        if (best < 0) {
            if (why) *why = "a hole cannot be joined to the outer loop";
            return std::nullopt;
        }
        // The new loop runs along outer to the chosen vertex, once round the hole from its
        // rightmost vertex back to it, then on from the chosen vertex again. Both slit ends appear
        // twice: an outer loop of 4 and a hole of 4 give 10 vertices.
        Polygon merged(outer.begin(), outer.begin() + best + 1);
        for (size_t k = 0; k <= hole.size(); ++k)
            merged.push_back(hole[(mi + k) % hole.size()]);
        merged.insert(merged.end(), outer.begin() + best, outer.end());
        outer = std::move(merged);
    }
    return outer;
}

std::optional<std::vector<Polygon>> EarClip(Polygon poly, std::string* why) {
    std::vector<Polygon> tris;
    // Each pass removes one vertex or returns, so the loop ends well before this limit; 10
    // vertices allow 116 passes and need at most 7.
    int guard = static_cast<int>(poly.size() * poly.size()) + 16;
    while (poly.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < poly.size(); ++i) {
            size_t ip = (i + poly.size() - 1) % poly.size(), in = (i + 1) % poly.size();
            Vector2 a = poly[ip], b = poly[i], c = poly[in];
            // A flat or inward corner cannot be an ear.
            if (Cross(a, b, c) <= EPS) continue;
            bool ear = true;
            for (size_t k = 0; k < poly.size() && ear; ++k) {
                if (k == ip || k == i || k == in) continue;
                Vector2 p = poly[k];
                // Slit ends occur twice in the loop, and the twin of a corner must not block the
                // ear.
                if (Same(p, a) || Same(p, b) || Same(p, c)) continue;
                if (InTriangle(p, a, b, c)) ear = false;
            }
            if (!ear) continue;
            tris.push_back({a, b, c});
            // Cutting off the tip b makes a and c neighbours, which keeps the rest a single loop.
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Collinear runs leave flat corners; drop one and go on.
            bool dropped = false;
            for (size_t i = 0; i < poly.size(); ++i) {
                size_t ip = (i + poly.size() - 1) % poly.size(), in = (i + 1) % poly.size();
                if (std::fabs(Cross(poly[ip], poly[i], poly[in])) <= EPS) {
                    poly.erase(poly.begin() + static_cast<long>(i));
                    dropped = true;
                    break;
                }
            }
            if (!dropped) {
                if (why) *why = "the outline crosses itself or runs the wrong way";
                return std::nullopt;
            }
        }
    }
    // The last three vertices are the final triangle, unless they are flat.
    if (poly.size() == 3 && Cross(poly[0], poly[1], poly[2]) > EPS) tris.push_back(poly);
    return tris;
}

// Removes vertices on a straight line so merged parts keep few vertices.
Polygon Simplify(const Polygon& p) {
    Polygon out;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
        if (std::fabs(Cross(a, b, c)) > EPS) out.push_back(b);
    }
    return out;
}

// Joins two parts along a shared edge, or nullopt when they share none.
std::optional<Polygon> Join(const Polygon& p, const Polygon& q) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        for (size_t j = 0; j < q.size(); ++j) {
            // Two counter-clockwise parts walk a shared edge in opposite directions, so p's a to b
            // must appear in q as b to a.
            if (!Same(q[j], b) || !Same(q[(j + 1) % q.size()], a)) continue;
            Polygon out;
            for (size_t k = 0; k < p.size(); ++k)
                out.push_back(p[(i + 1 + k) % p.size()]);  // b ... a
            // Starts at 2 to skip q's copies of b and a: two triangles give 3 + 1 = 4 vertices.
            for (size_t k = 2; k < q.size(); ++k)
                out.push_back(q[(j + k) % q.size()]);  // q after a, up to before b
            return Simplify(out);
        }
    }
    return std::nullopt;
}

}  // namespace

// Absolute values make the winding irrelevant: a 4 by 4 square with a 1 by 1 hole gives 16 - 1 =
// 15.
float OutlineArea(const std::vector<Polygon>& outline) {
    if (outline.empty()) return 0;
    float a = std::fabs(geo::SignedArea(outline[0]));
    for (size_t i = 1; i < outline.size(); ++i)
        a -= std::fabs(geo::SignedArea(outline[i]));
    return a;
}

std::optional<std::vector<Polygon>> DecomposeOutline(const std::vector<Polygon>& outline, std::string* why) {
    if (outline.empty() || outline[0].size() < 3) {
        if (why) *why = "no outer loop";
        return std::nullopt;
    }
    Polygon outer = outline[0];
    if (geo::SignedArea(outer) < 0) std::reverse(outer.begin(), outer.end());
    std::vector<Polygon> holes(outline.begin() + 1, outline.end());
    for (Polygon& h : holes) {
        if (h.size() < 3) {
            if (why) *why = "a hole has fewer than 3 points";
            return std::nullopt;
        }
        if (geo::SignedArea(h) > 0) std::reverse(h.begin(), h.end());
    }
    auto merged = Bridge(outer, holes, why);
    if (!merged) return std::nullopt;
    auto parts = EarClip(*merged, why);
    if (!parts) return std::nullopt;

    // Merge neighbours greedily while the union stays a usable convex part.
    bool progress = true;
    // The search restarts after each merge, since the grown part may now fit neighbours it was
    // tried with before. Each merge leaves one part fewer, so the loop ends.
    while (progress) {
        progress = false;
        for (size_t i = 0; i < parts->size() && !progress; ++i)
            for (size_t j = i + 1; j < parts->size() && !progress; ++j) {
                auto u = Join((*parts)[i], (*parts)[j]);
                if (!u || !geo::IsUsableConvexPart(*u)) continue;
                (*parts)[i] = std::move(*u);
                // j is above i, so erasing it does not move the part just merged.
                parts->erase(parts->begin() + static_cast<long>(j));
                progress = true;
            }
    }
    for (const Polygon& p : *parts) {
        std::string reason;
        // Merging tests just the unions, so a triangle that found no partner is tested here for
        // the first time.
        if (!geo::IsUsableConvexPart(p, &reason)) {
            if (why) *why = "a part came out unusable (" + reason + ")";
            return std::nullopt;
        }
    }
    float total = 0;
    for (const Polygon& p : *parts)
        total += geo::SignedArea(p);
    float want = OutlineArea(outline);
    // Catches gaps and overlaps that change the total. The tolerance is 0.001 up to an area of 1
    // and grows with it beyond: an area of 50 allows 0.05.
    if (std::fabs(total - want) > 1e-3f * std::max(1.0f, want)) {
        if (why) *why = "the parts do not cover the outline";
        return std::nullopt;
    }
    return parts;
}

}  // namespace studio
