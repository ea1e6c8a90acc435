#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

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
    if (index >= PathCount()) paths.resize(static_cast<size_t>(index) + 1);
    paths[static_cast<size_t>(index)] = std::move(points);
    MarkDirty();
}

void PolygonCollider2D::BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vector2 scale) const {
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto& path = paths[i];
        if (path.empty()) continue;  // cleared paths are simply unused
        std::vector<Vector2> scaled;
        scaled.reserve(path.size());
        for (Vector2 p : path)
            scaled.push_back({(p.x + Offset().x) * scale.x, (p.y + Offset().y) * scale.y});
        std::string why;
        if (!PolygonGeometry::IsUsableConvexPart(scaled, &why)) {
            Log::Error("PolygonCollider2D on '{}': path {} skipped ({})", Name(), i, why);
            continue;
        }
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t k = 0; k < scaled.size(); ++k)
            v[k].Set(scaled[k].x, scaled[k].y);
        auto shape = std::make_unique<b2PolygonShape>();
        shape->Set(v, static_cast<int32>(scaled.size()));
        out.push_back(std::move(shape));
    }
}

}  // namespace engine
