// The shared pages: pictures keep their size and never overlap, too large
// ones stay out, and a page whose pictures were all let go is reused (what
// they show on screen is the drawer tests').
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine_sdl/GeometryBatch.h"
#include "engine_sdl/SdlWindow.h"
#include "engine_sdl/TextureAtlas.h"

using namespace engine::sdl;

namespace {

// The caller owns the surface and must free it. The tests do so right after Add, so the checks
// that follow rest on what the atlas holds, not on this surface.
SDL_Surface* Filled(int w, int h, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

SDL_Rect PixelsOf(const AtlasRegion& r) {
    int side = 0, height = 0;
    SDL_QueryTexture(r.texture, nullptr, nullptr, &side, &height);
    return SDL_Rect{static_cast<int>(r.uv.u0 * side + 0.5f), static_cast<int>(r.uv.v0 * height + 0.5f),
                    static_cast<int>((r.uv.u1 - r.uv.u0) * side + 0.5f),
                    static_cast<int>((r.uv.v1 - r.uv.v0) * height + 0.5f)};
}

// A small offscreen window: the pages are its renderer's textures.
class TextureAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.offscreen = true;
        o.width = 64;
        o.height = 64;
        // A fatal failure here skips the test body, but TearDown still runs, with atlas null;
        // resetting a null pointer does nothing.
        ASSERT_TRUE(window.Open(o)) << window.Error();
        atlas = std::make_unique<TextureAtlas>(window.Renderer());
    }
    // The atlas goes first because its pages belong to the window's renderer, which must still
    // exist when they are destroyed.
    void TearDown() override {
        atlas.reset();
        window.Close();
    }
    SdlWindow window;
    std::unique_ptr<TextureAtlas> atlas;
};

TEST_F(TextureAtlasTest, PacksWithoutOverlapAndReusesAnEmptiedPage) {
    std::vector<AtlasRegion> placed;
    const uint64_t made = TexturesMade();
    for (int i = 0; i < 300; ++i) {
        // Widths run from 40 to 220 and heights from 30 to 110. Since 7 and 5 share no factor, 35
        // different sizes come up before one repeats; i = 8 gives 70 x 90.
        SDL_Surface* s = Filled(40 + (i % 7) * 30, 30 + (i % 5) * 20, 0xff000000u | static_cast<uint32_t>(i));
        AtlasRegion r;
        ASSERT_TRUE(atlas->Add(s, r)) << i;
        SDL_FreeSurface(s);
        EXPECT_EQ(PixelsOf(r).w, 40 + (i % 7) * 30);
        EXPECT_EQ(PixelsOf(r).h, 30 + (i % 5) * 20);
        placed.push_back(r);
    }
    EXPECT_GT(TexturesMade(), made) << "a frame already shown may not be taken as unchanged";
    for (AtlasRegion& r : placed)
        r = atlas->Region(r.handle);  // where they lie now that the pages grew
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            // Equal coordinates on different pages are no overlap, so only pairs on one texture
            // are compared.
            if (placed[a].texture != placed[b].texture) continue;
            SDL_Rect ra = PixelsOf(placed[a]), rb = PixelsOf(placed[b]);
            // Rectangles that merely touch do not intersect: columns 1..40 and a neighbour
            // starting at 41 pass.
            ASSERT_FALSE(SDL_HasIntersection(&ra, &rb)) << a << " and " << b;
        }

    for (const AtlasRegion& r : placed) {
        int side = 0, height = 0;
        SDL_QueryTexture(r.texture, nullptr, nullptr, &side, &height);
        SDL_Rect px = PixelsOf(r);
        // At least one pixel stays free on each side of the page: the first row and column are 0,
        // and the last ones, side - 1 and height - 1, may not be covered either.
        ASSERT_TRUE(px.x >= 1 && px.y >= 1 && px.x + px.w < side && px.y + px.h < height);
    }
    // Only the width is over the limit, by a single pixel, so this tests the exact boundary.
    SDL_Surface* huge = Filled(TextureAtlas::MAX_SIDE + 1, 10, 0xffffffffu);
    AtlasRegion none;
    EXPECT_FALSE(atlas->Add(huge, none)) << "a long picture keeps a texture of its own";
    SDL_FreeSurface(huge);

    const int pages = atlas->Pages();
    for (const AtlasRegion& r : placed)
        atlas->Release(r.handle);
    atlas->Release(placed[0].handle);  // twice: nothing more happens
    SDL_Surface* s = Filled(100, 100, 0xff00ff00u);
    AtlasRegion again;
    ASSERT_TRUE(atlas->Add(s, again));
    SDL_FreeSurface(s);
    EXPECT_EQ(PixelsOf(again).x, 1) << "the emptied page starts again at its corner, past the padding";
    EXPECT_EQ(PixelsOf(again).y, 1);
    EXPECT_EQ(atlas->Pages(), pages);
}

TEST_F(TextureAtlasTest, AScreensIconsOfManySizesFitOnAPageBeforeItGrows) {
    // Home's pictures in the order its first frames ask for them: with a new
    // shelf whenever none fit well they took 1294 rows, a grown page.
    const SDL_Point home[] = {{256, 256}, {288, 288}, {256, 256}, {160, 160}, {160, 40},  {128, 128}, {176, 52},
                              {128, 128}, {192, 72},  {144, 144}, {120, 120}, {640, 208}, {144, 144}, {1024, 208},
                              {288, 176}, {96, 96},   {96, 96},   {96, 96},   {320, 104}, {104, 104}, {96, 96}};
    int bottom = 0;
    for (SDL_Point size : home) {
        SDL_Surface* s = Filled(size.x, size.y, 0xff808080u);
        AtlasRegion r;
        ASSERT_TRUE(atlas->Add(s, r));
        SDL_FreeSurface(s);
        // Measuring right after each Add is enough as long as the page keeps its height, which the
        // last check confirms.
        bottom = std::max(bottom, PixelsOf(r).y + PixelsOf(r).h);
    }
    EXPECT_EQ(atlas->Pages(), 1);
    EXPECT_LE(bottom, TextureAtlas::FIRST_HEIGHT);
    int height = 0;
    SDL_QueryTexture(atlas->Region(0).texture, nullptr, nullptr, nullptr, &height);
    EXPECT_EQ(height, TextureAtlas::FIRST_HEIGHT) << "the page did not grow";
}

TEST_F(TextureAtlasTest, APageGrowsOnceWhenFullAndItsPicturesKeepTheirPixels) {
    auto heightOf = [](SDL_Texture* t) {
        int h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, nullptr, &h);
        return h;
    };
    std::vector<AtlasRegion> placed;
    std::vector<uint32_t> colours;
    auto add = [&](int w, int h) {
        // The colour follows from the picture's index, so a mix-up shows: the first is 0xff204060,
        // the second 0xff214365.
        const uint32_t colour = 0xff000000u | (static_cast<uint32_t>(placed.size()) * 0x010305u + 0x204060u);
        SDL_Surface* s = Filled(w, h, colour);
        AtlasRegion r;
        const bool ok = atlas->Add(s, r);
        SDL_FreeSurface(s);
        // Both lists grow only on success, so index i names the same picture in each.
        if (ok) placed.push_back(r), colours.push_back(colour);
        return ok;
    };
    ASSERT_TRUE(add(100, 60));
    EXPECT_EQ(heightOf(placed[0].texture), TextureAtlas::FIRST_HEIGHT);
    // As a tinted copy of a picture on it leaves the page (the software renderer's copies).
    SDL_SetTextureColorMod(placed[0].texture, 200, 230, 255);
    // These settings stay on the texture. If growing copied the page with them applied, the
    // pictures would come out tinted and half transparent, and the pixel comparison at the end
    // would fail.
    SDL_SetTextureAlphaMod(placed[0].texture, 128);
    const uint64_t generation = atlas->Generation();
    // The page is looked up by handle each time, because growing replaces the texture that the
    // stored region names.
    while (heightOf(atlas->Region(placed[0].handle).texture) < TextureAtlas::PAGE_SIDE)
        ASSERT_TRUE(add(300, 200));
    EXPECT_GT(atlas->Generation(), generation);
    EXPECT_EQ(atlas->Pages(), 1) << "the page grew rather than a second one being made";
    // The last picture added is the one that made the page grow, so the region Add returned for it
    // must already name the tall texture.
    EXPECT_EQ(heightOf(placed.back().texture), TextureAtlas::PAGE_SIDE);

    atlas->DropRetired();  // the half it grew out of
    // The pixels of each picture, read back from the page where it lies now.
    SDL_Renderer* renderer = window.Renderer();
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // Regions stored before the growth may name the dropped texture; only the handle is still
        // good.
        const AtlasRegion now = atlas->Region(placed[i].handle);
        const SDL_Rect at = PixelsOf(now);
        EXPECT_EQ(at.w, i == 0 ? 100 : 300);
        EXPECT_EQ(at.h, i == 0 ? 60 : 200);
        SDL_Rect middle{at.x + at.w / 2, at.y + at.h / 2, 1, 1};
        uint32_t pixel = 0;
        // SDL reads pixels from the current render target, so the page has to be the target during
        // the read; the window's own target is put back afterwards.
        ASSERT_EQ(SDL_SetRenderTarget(renderer, now.texture), 0);
        SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        SDL_SetRenderTarget(renderer, nullptr);
        EXPECT_EQ(pixel, colours[i]);
    }
}

}  // namespace
