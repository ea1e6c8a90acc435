/*
 * Answers overlap and cast queries against the Box2D world in two stages: a broad-phase box search
 * gathers fixtures, filtered by layer mask and live collider, and an exact shape test then
 * decides. Transforms are synced before the search, so objects moved since the last step are found
 * where they are now. Fixtures lead back to colliders through their tags, and a collider with
 * several fixtures is reported once. The other functions forward gravity, layer rules and stepping
 * to the one PhysicsWorld.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// The range test must come before the shift, because shifting a 32-bit value by a negative amount
// or by 32 or more is undefined. Layer 6 tests bit 0x40; a fixture on layer 40 matches no mask,
// not even ALL_LAYERS.
bool InMask(const FixtureTag* tag, uint32_t mask) {
    return tag && tag->layer >= 0 && tag->layer < 32 && (mask & (1u << tag->layer)) != 0;
}

// Collects the fixtures whose bounding boxes touch the box, in the broad phase's order.
class Collect : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // Returning false would end the search at this fixture.
        return true;
    }
};

// Box2D's broad phase keeps slightly enlarged boxes, so a candidate may not touch the query at
// all; callers must still run an exact test.
std::vector<b2Fixture*> Candidates(b2World& world, b2AABB box, uint32_t mask) {
    Collect c;
    world.QueryAABB(&c, box);
    std::vector<b2Fixture*> out;
    out.reserve(c.found.size());
    for (b2Fixture* f : c.found)
        if (InMask(PhysicsWorld::Tag(f), mask) && PhysicsWorld::Tag(f)->collider) out.push_back(f);
    return out;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The circle already holds world coordinates and so takes the identity transform, while the
// fixture's shape is local to its body. A chain has one child per edge, hence the loop.
bool CircleTouches(b2Fixture* f, const b2CircleShape& circle) {
    b2Transform identity;
    identity.SetIdentity();
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child)
        if (b2TestOverlap(&circle, 0, shape, child, identity, f->GetBody()->GetTransform())) return true;
    return false;
}

void AddOnce(std::vector<Collider2D*>& out, Collider2D* c) {
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

}  // namespace

Vector2 Physics2D::Gravity() {
    b2Vec2 g = PhysicsWorld::Get().World().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 g) {
    PhysicsWorld::Get().World().SetGravity(b2Vec2(g.x, g.y));
}

// A layer outside 0 to 31 reads as not ignored, and IgnoreLayerCollision has no effect on it.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return !PhysicsWorld::Get().LayersCollide(a, b);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Get().SetLayersCollide(a, b, !ignore);
}

void Physics2D::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

void Physics2D::Simulate(float dt) {
    PhysicsWorld::Get().Step(dt);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t mask) {
    std::vector<Collider2D*> out;
    // A radius of 0 is accepted; negative or non-finite input gives an empty result without
    // syncing the world.
    if (!Finite(center) || !std::isfinite(radius) || radius < 0) return out;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    for (b2Fixture* f : Candidates(w.World(), box, mask))
        if (CircleTouches(f, circle)) AddOnce(out, PhysicsWorld::Tag(f)->collider.Get());
    return out;
}

// Runs the full query and keeps its first entry, so it costs as much as OverlapCircleAll.
Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t mask) {
    auto all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t mask) {
    std::vector<Collider2D*> out;
    if (!Finite(point)) return out;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();
    b2AABB box;
    // A box of zero size still finds fixtures, since box overlap in Box2D includes touching edges.
    box.lowerBound.Set(point.x, point.y);
    box.upperBound.Set(point.x, point.y);
    for (b2Fixture* f : Candidates(w.World(), box, mask))
        if (f->TestPoint(b2Vec2(point.x, point.y))) AddOnce(out, PhysicsWorld::Tag(f)->collider.Get());
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t mask) {
    auto all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   uint32_t mask) {
    std::vector<RaycastHit2D> hits;
    // Infinity is allowed for distance because the clamp below bounds it, but a NaN would pass
    // through the clamp unchanged. A negative distance becomes 0.
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius) || radius < 0 || std::isnan(distance))
        return hits;
    // An endless cast still needs a finite box; nothing on the board lies this far out.
    distance = std::clamp(distance, 0.0f, 1.0e5f);
    Vector2 dir = direction.Normalized();
    // Without a direction there is no sweep, only the overlap test at the origin.
    if (dir.SqrMagnitude() == 0) distance = 0;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncTransforms();

    b2CircleShape circle;
    circle.m_radius = radius;
    circle.m_p.Set(origin.x, origin.y);
    Vector2 end = origin + dir * distance;
    b2AABB box;
    // Covers the whole sweep: radius 0.5 from (0, 0) going right for 4 gives (-0.5, -0.5) to (4.5,
    // 0.5). On a diagonal sweep the box also holds fixtures far from the path, which the cast
    // rejects.
    box.lowerBound.Set(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
    box.upperBound.Set(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);

    std::vector<Collider2D*> seen;
    for (b2Fixture* f : Candidates(w.World(), box, mask)) {
        Collider2D* c = PhysicsWorld::Tag(f)->collider.Get();
        RaycastHit2D hit;
        hit.collider = c;
        // A starting overlap leaves normal, distance and fraction at zero, so it sorts ahead of
        // hits found along the way.
        if (CircleTouches(f, circle)) {
            hit.point = origin;
            hit.centroid = origin;
        } else if (distance > 0) {
            const b2Shape* shape = f->GetShape();
            bool found = false;
            // Accepted fractions are at most 1, so the first one found beats this starting value.
            float best = 2.0f;
            b2ShapeCastOutput bestOut{};
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                b2ShapeCastInput in;
                in.proxyA.Set(shape, child);
                // The origin goes into transformB, so this circle stays centred on zero; reusing
                // the circle above would add the origin twice. The proxy points into the shape,
                // which must therefore outlive the cast.
                b2CircleShape moving;
                moving.m_radius = radius;
                in.proxyB.Set(&moving, 0);
                in.transformA = f->GetBody()->GetTransform();
                in.transformB.Set(b2Vec2(origin.x, origin.y), 0.0f);
                in.translationB.Set(dir.x * distance, dir.y * distance);
                b2ShapeCastOutput out;
                if (b2ShapeCast(&out, &in) && out.lambda <= 1.0f && out.lambda < best) {
                    best = out.lambda;
                    bestOut = out;
                    found = true;
                }
            }
            if (!found) continue;
            hit.fraction = best;
            // A fraction of 0.25 over a distance of 8 is a hit at 2.
            hit.distance = best * distance;
            hit.point = {bestOut.point.x, bestOut.point.y};
            hit.normal = {bestOut.normal.x, bestOut.normal.y};
            hit.centroid = origin + dir * hit.distance;
        } else {
            continue;
        }
        // A collider of several parts is hit once, at its nearest part.
        auto it = std::find(seen.begin(), seen.end(), c);
        if (it != seen.end()) {
            // seen and hits grow together, so an index into one is valid for the other.
            RaycastHit2D& prev = hits[static_cast<size_t>(it - seen.begin())];
            if (hit.distance < prev.distance) prev = hit;
            continue;
        }
        seen.push_back(c);
        hits.push_back(hit);
    }
    // Keep `seen` aligned while sorting: sort indices, then reorder.
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // A stable sort keeps the broad phase's order among equal distances, such as several overlaps
    // at the start.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return hits[a].distance < hits[b].distance; });
    std::vector<RaycastHit2D> sorted;
    sorted.reserve(hits.size());
    for (size_t i : order)
        sorted.push_back(hits[i]);
    return sorted;
}

}  // namespace engine
