#pragma once
// The world's renderers in draw order, bottom to top: by sorting layer, then
// order in layer, with everything under a SortingGroup sorted as one unit at
// the group's place; ties keep hierarchy order. Pointers are valid until the
// end of the frame.
#include <vector>

namespace engine {

class SpriteRenderer;
class ParticleSystem;
class WorldText;
class Renderer;

struct WorldDrawItem {
    const Renderer* renderer = nullptr;
    const SpriteRenderer* sprite = nullptr;     // set for sprites
    const ParticleSystem* particles = nullptr;  // set for emitters
    const WorldText* text = nullptr;            // set for world text
};

class WorldDrawList {
public:
    static std::vector<WorldDrawItem> Collect();
};

}  // namespace engine
