#pragma once
// Keeps a pass's quads back until its end, so that the parts of each that an
// opaque quad drawn later paints over are left out: on a renderer that fills
// every fragment, a board of stacked bars otherwise paints each pixel many
// times. The screen is cut into bands of rows; each band remembers the spans
// that later opaque parts cover on every one of its rows, and a quad that
// meets such a span goes out as the convex pieces around it. Order, texture,
// colour and texture coordinates stay as they were: only hidden pixels go.
#include <SDL.h>

#include <vector>

#include "engine_sdl/GeometryBatch.h"

namespace engine::sdl {

class OcclusionCull {
public:
    explicit OcclusionCull(int bandHeight = 16) : bandHeight(bandHeight) {}

    // A new pass onto a target of this size; anything kept is dropped.
    void Begin(int targetW, int targetH);
    // As GeometryBatch::QuadAround. `opaque`: the corners of a part of the
    // quad whose every pixel it paints fully opaque, or null.
    void Add(SDL_Texture* texture, const QuadCorners& q, const UvRect& uv, SDL_Color color, bool flipX, bool flipY,
             const QuadPart& hidden = {}, const QuadCorners* opaque = nullptr);
    // Hands what was kept to `batch`, in order, and starts empty again.
    void Flush(GeometryBatch& batch);
    bool Empty() const { return items.empty(); }

    // A convex polygon of at most MAX_POINTS corners.
    static constexpr int MAX_POINTS = 12;
    struct Piece {
        SDL_FPoint p[MAX_POINTS];
        int n = 0;
    };
    // The pieces quad `q` goes out as, given what is covered now; empty with
    // `whole` set when nothing of it is covered. For tests.
    std::vector<Piece> PiecesOf(const QuadCorners& q, bool& whole) const;
    // Marks what a convex opaque part covers on whole rows of a band.
    void Cover(const QuadCorners& opaque);

private:
    struct Item {
        SDL_Texture* texture;
        QuadCorners q;
        UvRect uv;
        SDL_Color color;
        bool flipX, flipY;
        QuadPart hidden;
        bool hasOpaque;
        QuadCorners opaque;
    };
    using Spans = std::vector<std::pair<float, float>>;  // sorted, apart

    int bandHeight;
    int width = 0, height = 0;
    std::vector<Spans> bands;
    std::vector<Item> items;
};

}  // namespace engine::sdl
