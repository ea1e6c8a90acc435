#pragma once
// A collider made of paths, each a convex polygon of 3 to 8 vertices in the
// object's local space (the bar-shape catalogue stores them that way). A path
// that is not a usable convex polygon is skipped with an error, never guessed.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    int PathCount() const { return static_cast<int>(paths.size()); }
    void SetPathCount(int count);
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vector2> points);

protected:
    void BuildShapes(std::vector<std::unique_ptr<b2Shape>>& out, Vector2 scale) const override;

private:
    std::vector<std::vector<Vector2>> paths;
};

}  // namespace engine
