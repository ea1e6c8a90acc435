#pragma once
// Collects textured, tinted quads and hands them to SDL's renderer in as few
// geometry calls as it can: consecutive quads with the same texture and clip
// go out together. Positions are SDL pixels (origin top-left, y down).
// SDL's software renderer draws large textured triangles wrongly (it can
// crash), so with it every large quad goes out as a rotated copy instead.
#include <SDL.h>

#include <vector>

namespace engine::sdl {

// Corners in the engine's order: bottom-left, top-left, top-right, bottom-right.
struct QuadCorners {
    SDL_FPoint p[4];
};

// Part of a texture, 0..1 with v down (SDL's texture space).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Edge sizes of a 9-slice, as fractions: `uv` of the texture, `quad` of the drawn quad.
struct SliceEdges {
    float left = 0, bottom = 0, right = 0, top = 0;
};

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer);
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;
    bool UsesCopies() const { return copies; }

    // Null clip: the whole target. Flushes first when the clip changes.
    void SetClip(const SDL_Rect* clip);
    // A null texture draws a plain colour quad.
    void Quad(SDL_Texture* texture, const QuadCorners& q, const UvRect& uv, SDL_Color color, bool flipX = false,
              bool flipY = false);
    // Corners keep their size, edges stretch one way, the middle both.
    void NineSlice(SDL_Texture* texture, const QuadCorners& q, const SliceEdges& uvEdges, const SliceEdges& quadEdges,
                   SDL_Color color, bool flipX = false, bool flipY = false);
    void Flush();

    int Calls() const { return calls; }
    void ResetCalls() { calls = 0; }

private:
    void Use(SDL_Texture* texture);
    void Vertex(SDL_FPoint p, float u, float v, SDL_Color c);
    // The copy path: one rotated, possibly mirrored, copy of part of a texture.
    void Copy(SDL_Texture* texture, const QuadCorners& q, UvRect uv, SDL_Color color);

    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    SDL_Rect clip{};
    int calls = 0;
    bool copies = false;
    SDL_Texture* white = nullptr;  // what plain colour quads copy
};

// Whole pixels from the engine's float colour, clamped.
SDL_Color ToSdlColor(float r, float g, float b, float a);

}  // namespace engine::sdl
