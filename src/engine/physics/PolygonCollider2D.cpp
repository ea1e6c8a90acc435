/*
 * Turns the collider's paths into Box2D polygons, one convex part per path. Edits only store
 * points and call MarkDirty; the shapes are made when PhysicsWorld rebuilds the collider through
 * BuildShapes. Finished parts are kept in a cache and copied for later colliders with identical
 * scaled points.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <bit>
#include <cstdint>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/PolygonGeometry.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
    paths.resize(static_cast<size_t>(std::max(0, count)));
    MarkDirty();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Vector2> none;
    if (index < 0 || index >= PathCount()) return none;
    return paths[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    if (index < 0) return;
    // Setting path 3 on a collider with one path leaves 1 and 2 empty, and BuildShapes passes over
    // them.
    if (index >= PathCount()) paths.resize(static_cast<size_t>(index) + 1);
    paths[static_cast<size_t>(index)] = std::move(points);
    MarkDirty();
}

namespace {

// Parts already made, by the bits of their scaled vertices: a board repeats a few
// shapes at a few scales, and Box2D's hull and mass centre are worked out again
// for each. The same bits always give the same shape, so a copy is exact.
class PartCache {
public:
    // The pointer leads into the map and dies when Put clears it, so copy the shape before the
    // next Put.
    const b2PolygonShape* Find(const std::vector<Vector2>& scaled) {
        Fill(scaled);
        auto it = parts.find(key);
        return it == parts.end() ? nullptr : &it->second;
    }
    void Put(const std::vector<Vector2>& scaled, const b2PolygonShape& shape) {
        // A full cache is emptied outright; parts still in use are simply made again.
        if (parts.size() >= MAX_PARTS) parts.clear();
        Fill(scaled);
        parts.emplace(key, shape);
    }

private:
    static constexpr size_t MAX_PARTS = 512;
    void Fill(const std::vector<Vector2>& scaled) {
        key.clear();
        for (Vector2 p : scaled) {
            // Comparing bits keeps the map's ordering valid even for NaN; 0.0 and -0.0 merely get
            // separate entries.
            key.push_back(std::bit_cast<uint32_t>(p.x));
            key.push_back(std::bit_cast<uint32_t>(p.y));
        }
    }
    std::vector<uint32_t> key;
    std::map<std::vector<uint32_t>, b2PolygonShape> parts;
};

}  // namespace

void PolygonCollider2D::BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vector2 scale) const {
    // One cache per thread, so the shared key buffer and map need no lock.
    thread_local PartCache cache;
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto& path = paths[i];
        if (path.empty()) continue;  // cleared paths are simply unused
        std::vector<Vector2> scaled;
        scaled.reserve(path.size());
        // The offset is scaled too: x 1 with offset 0.5 at scale 2 gives 3, not 2.5.
        for (Vector2 p : path)
            scaled.push_back({(p.x + Offset().x) * scale.x, (p.y + Offset().y) * scale.y});
        // Only parts that passed the check below are stored, so a hit needs no second check.
        if (const b2PolygonShape* made = cache.Find(scaled)) {
            out.push_back(std::make_unique<b2PolygonShape>(*made));
            continue;
        }
        std::string why;
        if (!PolygonGeometry::IsUsableConvexPart(scaled, &why)) {
            Log::Error("PolygonCollider2D on '{}': path {} skipped ({})", Name(), i, why);
            continue;
        }
        // The loop has no bound of its own and relies on the check above refusing paths with more
        // than b2_maxPolygonVertices points.
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t k = 0; k < scaled.size(); ++k)
            v[k].Set(scaled[k].x, scaled[k].y);
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(v, static_cast<int32>(scaled.size()));
        cache.Put(scaled, *shape);
        out.push_back(std::move(shape));
    }
}

}  // namespace engine
