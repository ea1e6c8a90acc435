#pragma once
// Small polygon checks shared by the colliders, the level validator and the
// shape tool, so that all three agree on what a usable convex part is.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine::PolygonGeometry {

inline constexpr int MAX_PART_VERTICES = 8;

// Signed area (positive when counter-clockwise).
float SignedArea(const std::vector<Vector2>& poly);
// Convex, at least 3 and at most 8 finite vertices, no two closer than Box2D
// welds together, and a real area; `why` says what is wrong otherwise.
bool IsUsableConvexPart(const std::vector<Vector2>& poly, std::string* why = nullptr);
// Point inside (or on the edge of) a convex polygon of either winding.
bool ConvexContains(const std::vector<Vector2>& poly, Vector2 p);

}  // namespace engine::PolygonGeometry
