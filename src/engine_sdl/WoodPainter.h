#pragma once
// The bars' wood, drawn procedurally: a face cut to the bar's outline with
// grain, knots and a bevel, the bar's thickness as a darker side below it, and
// its pin holes. Each bar's picture is painted once into a texture and
// repainted only when its parameters (or the size it is shown at) change.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
class Material;
}

namespace engine::sdl {

using Outline = std::vector<std::vector<Vector2>>;  // [0] the outer loop, the rest cut-outs

struct WoodHole {
    Vector2 spot;    // bar-local units
    float size = 0;  // diameter, bar-local units
    bool operator==(const WoodHole&) const = default;
};

struct WoodLook {
    Outline outline;  // bar-local units; empty: a rounded bar filling `size`
    Vector2 size{1, 1};
    int variant = 0;              // which wood (tone and grain)
    Vector2 grainOffset;          // shifts the grain, so equal bars don't look stamped
    float grainRotate = 0;        // degrees
    float thickness = 0.09f;      // the side shown below the face, bar-local units
    Color tint = Color::White();  // multiplies the wood
    float shadowTurn = 0;         // the bar's angle in the world, in steps, so its shadow still falls down-right
    std::vector<WoodHole> holes;
    bool operator==(const WoodLook&) const = default;
};

// The look of a bar from its wood material's parameters (the names the board
// sets: "_Texture" ending in the wood's number, "_Texture_Offset", "_Rotate",
// "_Thickness", and per hole n from 1 "_Hole_n", "_Hole_n_Spot", "_Hole_Size_n").
WoodLook WoodLookFromMaterial(const Material& material, Vector2 size, const Outline* outline);

class WoodPainter {
public:
    explicit WoodPainter(SDL_Renderer* renderer) : renderer(renderer) {}
    ~WoodPainter();
    WoodPainter(const WoodPainter&) = delete;
    WoodPainter& operator=(const WoodPainter&) = delete;

    struct Painted {
        SDL_Texture* texture = nullptr;
        Rect bounds;  // bar-local rect the texture covers (outline, side and a margin)
    };
    // The texture of bar `id` with this look at about `pixelsPerUnit`.
    Painted Get(uint64_t id, const WoodLook& look, float pixelsPerUnit);
    // Drops the textures of bars not drawn for a while.
    void EndFrame();
    void Clear();
    // Paintings made since the start (a static board paints each bar once).
    uint64_t Paints() const { return paints; }

    // Paints a look to a straight-alpha surface; `bounds` gets the bar-local rect it covers.
    static SDL_Surface* Paint(const WoodLook& look, float pixelsPerUnit, Rect& bounds);

private:
    struct Entry {
        WoodLook look;
        int ppuBucket = 0;
        Painted painted;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer;
    std::map<uint64_t, Entry> entries;
    uint64_t frame = 1;
    uint64_t paints = 0;
};

}  // namespace engine::sdl
