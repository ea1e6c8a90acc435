#pragma once
// Small pictures (sprites at the size drawn, the bars' painted wood) share a
// few large textures, so a board of many bars and screws goes out to SDL in a
// few geometry calls instead of one per texture. Pictures are packed on
// shelves; a page whose pictures were all let go starts empty again. A picture
// that does not fit (too large, or every page full) gets no place: its owner
// keeps a texture of its own, as before.
#include <SDL.h>

#include <vector>

#include "engine_sdl/GeometryBatch.h"

namespace engine::sdl {

struct AtlasRegion {
    SDL_Texture* texture = nullptr;
    UvRect uv;            // where the picture lies on the page
    int handle = -1;      // for Release
    bool opaque = false;  // no pixel lets light through (such pictures keep their own texture)
};

class TextureAtlas {
public:
    static constexpr int PAGE_SIDE = 2048;
    static constexpr int MAX_PAGES = 4;
    static constexpr int MAX_SIDE = 1100;  // longer pictures keep their own texture

    explicit TextureAtlas(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies a straight-alpha ARGB8888 surface onto a page; false, with
    // nothing changed, when it gets no place.
    bool Add(SDL_Surface* surface, AtlasRegion& out);
    // The picture's place may be given to another.
    void Release(int handle);
    void Clear();
    int Pages() const { return static_cast<int>(pages.size()); }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int top = 0;   // below the last shelf
        int live = 0;  // pictures not let go
    };
    bool Place(Page& page, int w, int h, int& x, int& y);

    SDL_Renderer* renderer;
    std::vector<Page> pages;
    std::vector<int> slots;  // handle -> page, -1 once let go
    std::vector<int> freeSlots;
};

}  // namespace engine::sdl
