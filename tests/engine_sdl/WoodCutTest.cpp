// A bar's shadow and side leave out what its opaque face paints over next:
// where that part lies for each turn, shift and flip, that it comes from
// pixels that really are opaque, and that the picture stays the same.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Math.h"
#include "engine_sdl/GeometryBatch.h"
#include "engine_sdl/SdlWindow.h"
#include "engine_sdl/WoodPainter.h"

using namespace engine;
using namespace engine::sdl;

namespace {

Matrix4x4 Turned(float degrees, float scale = 1) {
    return Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, degrees), {scale, scale, 1});
}

void ExpectPart(const QuadPart& got, const QuadPart& want) {
    if (want.Empty()) {
        EXPECT_TRUE(got.Empty()) << got.s0 << " " << got.r0 << " " << got.s1 << " " << got.r1;
        return;
    }
    EXPECT_NEAR(got.s0, want.s0, 1e-5f);
    EXPECT_NEAR(got.r0, want.r0, 1e-5f);
    EXPECT_NEAR(got.s1, want.s1, 1e-5f);
    EXPECT_NEAR(got.r1, want.r1, 1e-5f);
}

TEST(WoodCut, TheCopysHiddenPartIsItsFacesCoreMovedBackByTheShift) {
    // A 4 x 1 bar; its core spans s 0.125..0.875, r 0.2..0.8.
    const Rect bounds{-2, -0.5f, 4, 1}, core{-1.5f, -0.3f, 3, 0.6f};
    struct Case {
        const char* what;
        float turn, scale;
        Vector2 shift;  // world
        bool flipX, flipY;
        QuadPart want;
    };
    const Case cases[] = {
        {"down", 0, 1, {0, -0.1f}, false, false, {0.125f, 0.3f, 0.875f, 0.9f}},
        {"up", 0, 1, {0, 0.1f}, false, false, {0.125f, 0.1f, 0.875f, 0.7f}},
        {"right", 0, 1, {0.4f, 0}, false, false, {0.025f, 0.2f, 0.775f, 0.8f}},
        {"left", 0, 1, {-0.4f, 0}, false, false, {0.225f, 0.2f, 0.975f, 0.8f}},
        {"down and right", 0, 1, {0.2f, -0.1f}, false, false, {0.075f, 0.3f, 0.825f, 0.9f}},
        // Turned a quarter, the world's down is the bar's -x; half a turn, its +y.
        {"quarter turn", 90, 1, {0, -0.4f}, false, false, {0.225f, 0.2f, 0.975f, 0.8f}},
        {"half turn", 180, 1, {0, -0.1f}, false, false, {0.125f, 0.1f, 0.875f, 0.7f}},
        {"twice the size", 0, 2, {0, -0.2f}, false, false, {0.125f, 0.3f, 0.875f, 0.9f}},
        {"a sliver past the core", 0, 1, {0, -0.7f}, false, false, {0.125f, 0.9f, 0.875f, 1}},
        {"past the core", 0, 1, {0, -1.2f}, false, false, {}},
        {"past the core sideways", 0, 1, {3.6f, 0}, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPart(WoodCopyHidden(bounds, core, Turned(c.turn, c.scale), c.shift, c.flipX, c.flipY), c.want);
    }
    // An off-centre core shows mirrored on a flipped bar.
    const Rect left{-1.8f, -0.4f, 1, 0.5f};  // s 0.05..0.3, r 0.1..0.6
    ExpectPart(WoodCopyHidden(bounds, left, Turned(0), {0, 0}), {0.05f, 0.1f, 0.3f, 0.6f});
    ExpectPart(WoodCopyHidden(bounds, left, Turned(0), {0, 0}, true, false), {0.7f, 0.1f, 0.95f, 0.6f});
    ExpectPart(WoodCopyHidden(bounds, left, Turned(0), {0, 0}, false, true), {0.05f, 0.4f, 0.3f, 0.9f});
    // No core, or a bar squashed flat: nothing hidden.
    ExpectPart(WoodCopyHidden(bounds, Rect{}, Turned(0), {0, -0.1f}), {});
    ExpectPart(WoodCopyHidden(bounds, core, Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 0), {1, 0, 1}), {0, -0.1f}), {});
}

SDL_Surface* Surface(int w, int h, uint32_t fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, fill);
    return s;
}
void Fill(SDL_Surface* s, SDL_Rect r, uint32_t v) {
    SDL_FillRect(s, &r, v);
}

TEST(WoodCut, TheCoreIsTheLargestOpaqueBlockLessAPixelAllRound) {
    // 20 x 10 pixels over a 20 x 10 area (y up): an opaque block at columns 2..17, rows 1..8, with a
    // half-transparent pixel at column 15 row 4 and an opaque strip beyond the 18 columns looked at.
    SDL_Surface* s = Surface(24, 10, 0x00000000u);
    Fill(s, {2, 1, 16, 8}, 0xff806040u);
    Fill(s, {15, 4, 1, 1}, 0xfe806040u);
    Fill(s, {18, 0, 6, 10}, 0xff000000u);
    // Columns 2..14 by rows 1..8 (13 x 8) beat 2..17 by rows 5..8 (16 x 4); shrunk, 3..13 by rows 2..7.
    EXPECT_EQ(OpaqueCore(s, 18, Rect{0, 0, 18, 10}), (Rect{3, 2, 11, 6}));
    // The same pixels stretched over another area.
    EXPECT_EQ(OpaqueCore(s, 18, Rect{-9, 0, 9, 20}), (Rect{-7.5f, 4, 5.5f, 12}));
    SDL_FreeSurface(s);

    // Too thin to keep anything after the shrink, and nothing opaque at all.
    SDL_Surface* thin = Surface(10, 10, 0x00000000u);
    Fill(thin, {0, 4, 10, 2}, 0xffffffffu);
    EXPECT_EQ(OpaqueCore(thin, 10, Rect{0, 0, 1, 1}), Rect{});
    Fill(thin, {0, 0, 10, 10}, 0x80ffffffu);
    EXPECT_EQ(OpaqueCore(thin, 10, Rect{0, 0, 1, 1}), Rect{});
    SDL_FreeSurface(thin);
}

TEST(WoodCut, APaintedBarsCoreLiesOnItsOpaqueWood) {
    struct Case {
        const char* what;
        Vector2 size;
        float ppu;
        bool hasCore;
    };
    for (Case c : {Case{"long bar", {3, 0.6f}, 100, true}, Case{"upright bar", {0.5f, 2}, 80, true},
                   Case{"a speck", {0.05f, 0.05f}, 10, false}}) {
        SCOPED_TRACE(c.what);
        WoodLook look;
        look.size = c.size;
        look.holes.push_back({{0, 0}, 0.3f});
        Rect bounds;
        SDL_Surface* s = WoodPainter::Paint(look, c.ppu, bounds);
        ASSERT_NE(s, nullptr);
        const int faceW = (s->w - 2) / 2;
        const Rect core = OpaqueCore(s, faceW, bounds);
        EXPECT_EQ(core.width > 0, c.hasCore);
        if (core.width > 0) {
            // Every pixel the core touches, and its neighbours, is opaque.
            const float px = faceW / bounds.width, py = s->h / bounds.height;
            const int x0 = static_cast<int>(std::floor((core.x - bounds.x) * px)) - 1;
            const int x1 = static_cast<int>(std::ceil((core.x + core.width - bounds.x) * px));
            const int y0 = static_cast<int>(std::floor((bounds.y + bounds.height - core.y - core.height) * py)) - 1;
            const int y1 = static_cast<int>(std::ceil((bounds.y + bounds.height - core.y) * py));
            int transparent = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    transparent += (static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] >> 24) != 0xff;
            EXPECT_EQ(transparent, 0);
            EXPECT_GT(core.width * core.height, 0.6f * c.size.x * c.size.y) << "most of the bar";
        }
        SDL_FreeSurface(s);
    }
}

// On triangles, a copy cut around its hidden part and then its face cover
// the pixels the whole copy and the face do: no seam between the cut's cells
// lets the background through or shades a pixel twice. Plain colour on turned
// quads, and the copy's own outline left out: SDL's software renderer snaps
// corners to whole pixels (a bar's picture is transparent there anyway) and
// blits upright textured quads on a grid of its own.
TEST(WoodCut, ACutCopyUnderItsFaceCoversWhatTheWholeOneDid) {
    SdlWindow window;
    WindowOptions o;
    o.offscreen = true;
    o.width = o.height = 240;
    ASSERT_TRUE(window.Open(o)) << window.Error();
    SDL_Renderer* r = window.Renderer();
    const Rect bounds{-32, -16, 64, 32}, core{-29, -13, 58, 26};
    auto shot = [&](float turn, Vector2 shift, bool cut) {
        GeometryBatch batch(r);
        batch.Clear(SDL_Color{30, 60, 90, 255});
        const Matrix4x4 m = Matrix4x4::TRS({120, 120, 0}, Quaternion::Euler(0, 0, turn), {1.5f, 1.5f, 1});
        auto quad = [&](Vector2 by) {
            const Vector3 local[4] = {{bounds.x, bounds.y, 0},
                                      {bounds.x, bounds.y + bounds.height, 0},
                                      {bounds.x + bounds.width, bounds.y + bounds.height, 0},
                                      {bounds.x + bounds.width, bounds.y, 0}};
            QuadCorners q;
            for (int i = 0; i < 4; ++i) {
                Vector3 p = m.MultiplyPoint(local[i]);
                q.p[i] = SDL_FPoint{p.x + by.x, 240 - (p.y + by.y)};
            }
            return q;
        };
        const QuadPart hidden = cut ? WoodCopyHidden(bounds, core, m, shift) : QuadPart{};
        if (cut) {
            EXPECT_FALSE(hidden.Empty());
        }
        batch.QuadAround(nullptr, quad(shift), UvRect{}, hidden, SDL_Color{0, 0, 0, 100});
        batch.Quad(nullptr, quad({0, 0}), UvRect{}, SDL_Color{250, 220, 160, 255});
        batch.Flush();
        std::vector<uint32_t> px(240 * 240);
        EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 240 * 4), 0);
        // Pixels within a pixel and a half of the copy's outline don't count.
        const Matrix4x4 toLocal = m.Inverse();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x) {
                const Vector3 l = toLocal.MultiplyPoint({x + 0.5f - shift.x, 240 - (y + 0.5f) - shift.y, 0});
                const float edge = 1.5f * std::min({l.x - bounds.x, bounds.x + bounds.width - l.x, l.y - bounds.y,
                                                    bounds.y + bounds.height - l.y});
                if (std::fabs(edge) < 1.5f) px[y * 240 + x] = 0;
            }
        return px;
    };
    for (float turn : {30.0f, 110.0f, 200.0f, 333.0f})
        for (Vector2 shift : {Vector2{0, -9}, Vector2{6, -14}, Vector2{-20, 3}}) {
            SCOPED_TRACE(testing::Message() << "turned " << turn << ", shifted " << shift.x << "," << shift.y);
            const std::vector<uint32_t> whole = shot(turn, shift, false), cut = shot(turn, shift, true);
            int differ = 0;
            for (size_t i = 0; i < whole.size(); ++i)
                differ += whole[i] != cut[i];
            EXPECT_EQ(differ, 0);
        }
}

}  // namespace
