#pragma once
// A sprite in the world: drawn centred on its transform at `size` world units,
// tinted, flipped, ordered by sorting layer and order (and by the sorting
// groups above it). In Sliced mode the borders keep their size as it grows.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace engine {

// What world draw lists sort by; shared by sprites, particle emitters and sorting groups.
class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> material;
};

class SpriteRenderer : public Renderer {
public:
    enum class DrawMode { Simple, Sliced };

    std::string sprite;  // sprite key
    Color color = Color::White();
    bool flipX = false, flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vector2 size{1, 1};   // world units
    SpriteBorder border;  // world units, Sliced only

    // The drawn rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vector3 out[4]) const;
};

// Sorts everything below it as one unit at its own layer and order, so a
// board piece's parts never interleave with another piece's.
class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

}  // namespace engine
