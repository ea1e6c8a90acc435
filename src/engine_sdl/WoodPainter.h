#pragma once
// The bars' wood, drawn procedurally: a face cut to the bar's outline with
// grain, knots and a bevel, and its pin holes; beside it in the same texture
// the bar's silhouette in the colour of its side. The drawer shows the
// silhouette twice below the face, shifted down in the world: once as the
// bar's thickness and once, darkened, as its shadow. So a bar that turns keeps
// its picture: it is repainted only when its parameters (or the size it is
// shown at) change.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Math.h"
#include "engine_sdl/TextureAtlas.h"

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
    float bevelTurn = 0;          // the bar's angle in the world, in steps, so the bevel's light edge is on top
    std::vector<WoodHole> holes;
    bool operator==(const WoodLook&) const = default;
};

// The look of a bar from its wood material's parameters (the names the board
// sets: "_Texture" ending in the wood's number, "_Texture_Offset", "_Rotate",
// "_Thickness", and per hole n from 1 "_Hole_n", "_Hole_n_Spot", "_Hole_Size_n").
WoodLook WoodLookFromMaterial(const Material& material, Vector2 size, const Outline* outline);

// Where the side and the shadow sit below the face, in world units per unit
// of the bar's own scale (y up): the side by the look's thickness, the shadow
// beyond it, a little to the right.
Vector2 WoodSideShift(float thickness);
Vector2 WoodShadowShift(float thickness);
// How dark the shadow is (the silhouette's alpha scaled by this, in black).
float WoodShadowAlpha();

// The largest rectangle of fully opaque pixels in the `width` columns of a
// straight-alpha ARGB8888 surface from the left, shrunk by a pixel each way so
// that a linear filter reading it there still meets only opaque pixels; as a
// rect in the units of `area`, which those columns are stretched over (y up).
// Empty when there is none.
Rect OpaqueCore(const SDL_Surface* surface, int width, const Rect& area);

// The part of an offset copy of a bar's picture (its shadow or its side) that
// the bar's own face paints over exactly, in the copy's 0..1 quad coordinates
// (s right, r up): where the copy lands inside the face's opaque `core`.
// `bounds` and `core` are bar-local, `barToWorld` places the bar and
// `worldShift` moves the copy in the world; a flipped bar shows its core
// mirrored. Empty when they do not meet.
QuadPart WoodCopyHidden(const Rect& bounds, const Rect& core, const Matrix4x4& barToWorld, Vector2 worldShift,
                        bool flipX = false, bool flipY = false);

class WoodPainter {
public:
    // With an atlas, the pictures share its pages where they fit.
    explicit WoodPainter(SDL_Renderer* renderer, TextureAtlas* atlas = nullptr) : renderer(renderer), atlas(atlas) {}
    ~WoodPainter();
    WoodPainter(const WoodPainter&) = delete;
    WoodPainter& operator=(const WoodPainter&) = delete;

    struct Painted {
        SDL_Texture* texture = nullptr;
        Rect bounds;          // bar-local rect each picture covers (the outline and a margin)
        float thickness = 0;  // the look's, for the side's shift
        Rect core;            // bar-local rect where the face is opaque through the filter; empty: none
        UvRect face, side;    // where the two pictures lie on the texture
        int handle = -1;      // its place on the atlas, if it has one
    };
    // What a look is made from; while it stays equal the look is not made again.
    struct Source {
        const void* material = nullptr;
        uint64_t revision = 0;  // the material's
        Vector2 size;
        const void* outline = nullptr;
        Color tint;
        bool operator==(const Source&) const = default;
    };
    // The pictures of bar `id` at about `pixelsPerUnit`; `makeLook` is called
    // only when `source` changed since the bar's last call. The bevel keeps the
    // turn the bar was first painted at.
    template <typename MakeLook>
    Painted Get(uint64_t id, const Source& source, MakeLook&& makeLook, float pixelsPerUnit) {
        Entry& e = entries[id];
        e.lastUsed = frame;
        if (!e.painted.texture || !(e.source == source)) {
            WoodLook look = makeLook();
            if (e.painted.texture) look.bevelTurn = e.look.bevelTurn;
            e.source = source;
            return Refresh(e, std::move(look), pixelsPerUnit);
        }
        return Refresh(e, pixelsPerUnit);
    }
    // Drops the textures of bars not drawn for a while.
    void EndFrame();
    void Clear();
    // Paintings made since the start (a static board paints each bar once).
    uint64_t Paints() const { return paints; }

    // Paints a look to a straight-alpha surface, the face on the left half and
    // the side's silhouette on the right; `bounds` gets the bar-local rect each half covers.
    static SDL_Surface* Paint(const WoodLook& look, float pixelsPerUnit, Rect& bounds);

private:
    struct Entry {
        Source source;
        WoodLook look;
        int ppuBucket = 0;
        Painted painted;
        float faceShare = 1;  // of the picture's width, the face's (the side's is the same, from the right)
        uint64_t atlasGeneration = 0;
        uint64_t lastUsed = 0;
    };
    // Repaints when the look or the size bucket differs from what is painted.
    Painted Refresh(Entry& e, WoodLook look, float pixelsPerUnit);
    Painted Refresh(Entry& e, float pixelsPerUnit);
    void Drop(Painted& p);
    // The face's and side's places from the picture's place on the atlas.
    void Locate(Entry& e, const AtlasRegion& region);

    SDL_Renderer* renderer;
    TextureAtlas* atlas;
    std::map<uint64_t, Entry> entries;
    uint64_t frame = 1;
    uint64_t paints = 0;
};

}  // namespace engine::sdl
