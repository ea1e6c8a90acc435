// The shared pages: pictures keep their size and never overlap, too large
// ones stay out, and a page whose pictures were all let go is reused (what
// they show on screen is the drawer tests').
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine_sdl/GeometryBatch.h"
#include "engine_sdl/SdlWindow.h"
#include "engine_sdl/TextureAtlas.h"

using namespace engine::sdl;

namespace {

SDL_Surface* Filled(int w, int h, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

SDL_Rect PixelsOf(const AtlasRegion& r) {
    const float side = TextureAtlas::PAGE_SIDE;
    return SDL_Rect{static_cast<int>(r.uv.u0 * side + 0.5f), static_cast<int>(r.uv.v0 * side + 0.5f),
                    static_cast<int>((r.uv.u1 - r.uv.u0) * side + 0.5f),
                    static_cast<int>((r.uv.v1 - r.uv.v0) * side + 0.5f)};
}

TEST(TextureAtlas, PacksWithoutOverlapAndReusesAnEmptiedPage) {
    SdlWindow window;
    WindowOptions o;
    o.offscreen = true;
    o.width = 64;
    o.height = 64;
    ASSERT_TRUE(window.Open(o)) << window.Error();
    TextureAtlas atlas(window.Renderer());

    std::vector<AtlasRegion> placed;
    const uint64_t made = TexturesMade();
    for (int i = 0; i < 300; ++i) {
        SDL_Surface* s = Filled(40 + (i % 7) * 30, 30 + (i % 5) * 20, 0xff000000u | static_cast<uint32_t>(i));
        AtlasRegion r;
        ASSERT_TRUE(atlas.Add(s, r)) << i;
        SDL_FreeSurface(s);
        EXPECT_EQ(PixelsOf(r).w, 40 + (i % 7) * 30);
        EXPECT_EQ(PixelsOf(r).h, 30 + (i % 5) * 20);
        placed.push_back(r);
    }
    EXPECT_GT(TexturesMade(), made) << "a frame already shown may not be taken as unchanged";
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            if (placed[a].texture != placed[b].texture) continue;
            SDL_Rect ra = PixelsOf(placed[a]), rb = PixelsOf(placed[b]);
            ASSERT_FALSE(SDL_HasIntersection(&ra, &rb)) << a << " and " << b;
        }

    SDL_Surface* huge = Filled(TextureAtlas::MAX_SIDE + 1, 10, 0xffffffffu);
    AtlasRegion none;
    EXPECT_FALSE(atlas.Add(huge, none)) << "a long picture keeps a texture of its own";
    SDL_FreeSurface(huge);

    const int pages = atlas.Pages();
    for (const AtlasRegion& r : placed)
        atlas.Release(r.handle);
    atlas.Release(placed[0].handle);  // twice: nothing more happens
    SDL_Surface* s = Filled(100, 100, 0xff00ff00u);
    AtlasRegion again;
    ASSERT_TRUE(atlas.Add(s, again));
    SDL_FreeSurface(s);
    EXPECT_EQ(PixelsOf(again).x, 1) << "the emptied page starts again at its corner, past the padding";
    EXPECT_EQ(PixelsOf(again).y, 1);
    EXPECT_EQ(atlas.Pages(), pages);
}

}  // namespace
