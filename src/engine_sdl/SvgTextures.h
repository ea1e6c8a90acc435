#pragma once
// Sprites are SVG files under assets/sprites/, rasterised once per size the
// window needs and kept as textures. A missing or broken sprite becomes a
// visible placeholder, logged once.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine_sdl/SpriteCache.h"
#include "engine_sdl/TextureAtlas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _cairo_surface cairo_surface_t;

namespace engine::sdl {

// Rasterises an SVG file to a straight-alpha RGBA surface of the given size; nullptr on failure.
SDL_Surface* RasteriseSvg(const std::string& path, int width, int height, std::string& error);
// Copies a cairo ARGB32 image (premultiplied) to a new straight-alpha SDL surface.
SDL_Surface* SurfaceFromCairo(cairo_surface_t* surface);
// Natural size (the view box) of an SVG file; false if it can't be read.
bool SvgSize(const std::string& path, double& width, double& height);

class SvgTextures {
public:
    // With an atlas, pictures that let light through share its pages.
    explicit SvgTextures(SDL_Renderer* renderer, TextureAtlas* atlas = nullptr) : renderer(renderer), atlas(atlas) {}
    ~SvgTextures();
    SvgTextures(const SvgTextures&) = delete;
    SvgTextures& operator=(const SvgTextures&) = delete;

    // The picture of sprite `key` ("screw/screw_star_red") at about the given pixel size
    // (rounded up to a step so that small size changes reuse a texture): a texture of its own or a place on a page.
    AtlasRegion Get(const std::string& key, int width, int height);
    bool IsPlaceholder(SDL_Texture* t) const { return t == placeholder; }
    // Pictures rasterised by an earlier run are taken from here, and new ones
    // filed there; saved once no new one was needed for a while.
    void UseCache(SpriteCache* c) { spriteCache = c; }
    // Counts frames for the cache's save.
    void EndFrame();
    // Rasterisations since the start (pictures taken from the cache are not).
    uint64_t Rasterised() const { return rasterised; }
    // The sprite's view-box size (remembered); false, with 128 x 128, for a missing sprite.
    bool NaturalSize(const std::string& key, float& width, float& height);
    void Clear();
    size_t Count() const { return cache.size(); }

private:
    SDL_Texture* Placeholder();
    SDL_Renderer* renderer;
    TextureAtlas* atlas;
    SpriteCache* spriteCache = nullptr;
    std::map<std::string, uint64_t> stamps;  // of the sprite files, read once a run
    int quietFrames = 0;
    uint64_t rasterised = 0;
    std::map<std::tuple<std::string, int, int>, AtlasRegion> cache;
    std::set<std::string> reported;
    std::map<std::string, std::pair<float, float>> naturalSizes;
    SDL_Texture* placeholder = nullptr;
};

}  // namespace engine::sdl
