#pragma once
// Cuts a bar outline (an outer loop and any holes) into convex parts of at
// most eight vertices, the form Box2D takes: holes are bridged into the outer
// loop, the loop is cut into triangles by ear clipping, and neighbouring
// pieces are merged while the result stays convex and small enough.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace studio {

using Polygon = std::vector<engine::Vector2>;

// nullopt (with the reason in `why`) when the outline is not a simple polygon
// the cutter can handle.
std::optional<std::vector<Polygon>> DecomposeOutline(const std::vector<Polygon>& outline, std::string* why = nullptr);

// Area of the outline (outer minus holes), for checking a set of parts.
float OutlineArea(const std::vector<Polygon>& outline);

}  // namespace studio
