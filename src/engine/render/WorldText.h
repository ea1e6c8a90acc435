#pragma once
// One line of text in the world, centred on its transform: `fontSize` is its
// height in world units, so it scales with the camera like a sprite. Sorted
// with the sprites by sorting layer and order (Renderer).
#include <string>

#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class WorldText : public Renderer {
public:
    std::string text;
    float fontSize = 0.5f;  // world units
    Color color = Color::Black();
    bool bold = false;
};

}  // namespace engine
