#pragma once
// Small pictures (sprites at the size drawn, the bars' painted wood) share a
// few large textures, so a board of many bars and screws goes out to SDL in a
// few geometry calls instead of one per texture. Pictures are packed on
// shelves; a page whose pictures were all let go starts empty again. A picture
// that does not fit (too large, or every page full) gets no place: its owner
// keeps a texture of its own, as before.
//
// A page starts half as tall as wide and grows once, to square, when full:
// home and the loading screen fit in the half (a picture that would open a
// shelf past it sits on a taller shelf with room first), so a screen that
// needs no more does not carry a full page. A picture keeps its pixels when its page grows,
// not its uv: owners read their place again through Region (cheap) whenever
// Generation moved.
#include <SDL.h>

#include <cstdint>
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
    static constexpr int FIRST_HEIGHT = 1024;  // of a page before it grows
    static constexpr int MAX_PAGES = 4;
    static constexpr int MAX_SIDE = 1100;  // longer pictures keep their own texture

    explicit TextureAtlas(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies a straight-alpha ARGB8888 surface onto a page; false, with
    // nothing changed, when it gets no place.
    bool Add(SDL_Surface* surface, AtlasRegion& out);
    // Where a placed picture lies now (an empty region for a handle let go).
    AtlasRegion Region(int handle) const;
    // Moves whenever a page grew, so regions handed out before may be stale.
    uint64_t Generation() const { return generation; }
    // The picture's place may be given to another.
    void Release(int handle);
    // The textures pages grew out of stay until the frame that may still draw
    // from them is out; the drawer drops them before the next one.
    void DropRetired();
    void Clear();
    int Pages() const { return static_cast<int>(pages.size()); }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        int height = FIRST_HEIGHT;
        std::vector<Shelf> shelves;
        int top = 0;   // below the last shelf
        int live = 0;  // pictures not let go
    };
    struct Slot {
        int page = -1;  // -1 once let go
        int x = 0, y = 0, w = 0, h = 0;
    };
    bool Place(Page& page, int w, int h, int& x, int& y);
    // Makes a page square, keeping its pixels.
    bool Grow(Page& page);

    SDL_Renderer* renderer;
    std::vector<Page> pages;
    std::vector<Slot> slots;  // by handle
    std::vector<int> freeSlots;
    std::vector<SDL_Texture*> retired;
    uint64_t generation = 0;
};

}  // namespace engine::sdl
