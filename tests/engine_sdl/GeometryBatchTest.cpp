// Quads on SDL's software renderer: a tall quad of a tall texture, which SDL's
// own triangles cannot draw, still shows only its texture's pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine_sdl/GeometryBatch.h"
#include "engine_sdl/SdlWindow.h"

using namespace engine::sdl;

namespace {

TEST(GeometryBatch, TallTexturedQuadsShowOnlyTheirTexture) {
    SdlWindow window;
    WindowOptions o;
    o.offscreen = true;
    o.width = 200;
    o.height = 2100;
    ASSERT_TRUE(window.Open(o)) << window.Error();
    SDL_Renderer* r = window.Renderer();
    GeometryBatch batch(r);
    ASSERT_TRUE(batch.UsesCopies());

    struct Case {
        int texW, texH;
        float w, h;
    };
    // A bar's fill rasterised at its height (the texture's side times the area passes 2^29),
    // an atlas page's worth, and a small quad that stays on the triangle path.
    for (Case c : {Case{64, 4096, 100, 2000}, Case{2048, 2048, 150, 1800}, Case{64, 64, 40, 40}}) {
        SCOPED_TRACE(testing::Message() << c.texW << "x" << c.texH << " drawn " << c.w << "x" << c.h);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.texW, c.texH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xff20c040u);
        SDL_Texture* t = MakeTexture(r, s);
        SDL_FreeSurface(s);
        ASSERT_NE(t, nullptr);
        batch.Clear(SDL_Color{0, 0, 0, 255});
        const float x = 20, y = 50;
        batch.Quad(t, QuadCorners{{{x, y + c.h}, {x, y}, {x + c.w, y}, {x + c.w, y + c.h}}}, UvRect{},
                   SDL_Color{255, 255, 255, 255});
        batch.Flush();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch), 0);
        int wrong = 0;
        for (int py = static_cast<int>(y) + 1; py < static_cast<int>(y + c.h) - 1; ++py)
            for (int px = static_cast<int>(x) + 1; px < static_cast<int>(x + c.w) - 1; ++px)
                wrong += (static_cast<uint32_t*>(shot->pixels)[py * (shot->pitch / 4) + px] & 0xffffffu) != 0x20c040u;
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(shot);
        SDL_DestroyTexture(t);
    }
}

}  // namespace
