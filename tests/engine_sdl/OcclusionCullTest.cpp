// What the cull leaves out of a quad is only ever what a later opaque part
// covers, and the pieces it keeps cover all the rest exactly once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine_sdl/OcclusionCull.h"

using namespace engine::sdl;

namespace {

QuadCorners Box(float x, float y, float w, float h) {
    return QuadCorners{{{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}}};
}
// A w x h box turned about its centre (SDL pixels, y down).
QuadCorners Turned(float cx, float cy, float w, float h, float degrees) {
    const float a = degrees * static_cast<float>(M_PI) / 180, c = std::cos(a), s = std::sin(a);
    const float xs[4] = {-w / 2, -w / 2, w / 2, w / 2}, ys[4] = {h / 2, -h / 2, -h / 2, h / 2};
    QuadCorners q;
    for (int i = 0; i < 4; ++i)
        q.p[i] = SDL_FPoint{cx + xs[i] * c - ys[i] * s, cy + xs[i] * s + ys[i] * c};
    return q;
}

bool Inside(const SDL_FPoint* p, int n, SDL_FPoint at) {
    // Convex, either winding: the point is on one side of every edge.
    int pos = 0, neg = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint a = p[i], b = p[(i + 1) % n];
        const float cross = (b.x - a.x) * (at.y - a.y) - (b.y - a.y) * (at.x - a.x);
        pos += cross > 0, neg += cross < 0;
    }
    return pos == 0 || neg == 0;
}

TEST(OcclusionCull, LeavesOutOnlyWhatLaterOpaquePartsCover) {
    struct Case {
        const char* what;
        QuadCorners quad;
        std::vector<QuadCorners> opaque;
    };
    const Case cases[] = {
        {"upright over upright", Box(10, 10, 100, 60), {Box(40, 5, 50, 90)}},
        {"turned under turned", Turned(120, 100, 180, 50, 25), {Turned(110, 95, 160, 40, -40)}},
        {"two parts side by side", Turned(100, 100, 200, 60, 10), {Box(30, 60, 40, 80), Box(120, 70, 40, 70)}},
        {"upright under a turned one", Box(0, 0, 240, 240), {Turned(120, 120, 200, 60, 60)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OcclusionCull cull(16);
        cull.Begin(240, 240);
        for (const QuadCorners& o : c.opaque)
            cull.Cover(o);
        bool whole = true;
        const std::vector<OcclusionCull::Piece> pieces = cull.PiecesOf(c.quad, whole);
        EXPECT_FALSE(whole);
        // Every pixel of the quad on the screen: in exactly one piece, or under an opaque part.
        int left = 0, wrong = 0, twice = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x) {
                const SDL_FPoint at{x + 0.5f, y + 0.5f};
                if (!Inside(c.quad.p, 4, at)) continue;
                int in = 0;
                for (const auto& p : pieces)
                    in += Inside(p.p, p.n, at);
                bool under = false;
                for (const QuadCorners& o : c.opaque)
                    under = under || Inside(o.p, 4, at);
                twice += in > 1;
                wrong += in == 0 && !under;
                left += in == 0;
            }
        EXPECT_EQ(wrong, 0) << "a pixel left out that nothing covers";
        EXPECT_EQ(twice, 0);
        EXPECT_GT(left, 300) << "something is left out";
    }
}

TEST(OcclusionCull, AQuadAllUnderOrAllBesideAPartIsGoneOrWhole) {
    OcclusionCull cull(16);
    cull.Begin(240, 240);
    cull.Cover(Box(20, 20, 200, 200));  // rows 32..208 covered
    bool whole = false;
    EXPECT_TRUE(cull.PiecesOf(Box(50, 40, 60, 100), whole).empty());
    EXPECT_FALSE(whole) << "under the part: nothing of it goes out";
    EXPECT_TRUE(cull.PiecesOf(Box(0, 0, 15, 240), whole).empty());
    EXPECT_TRUE(whole) << "beside the part";
    EXPECT_TRUE(cull.PiecesOf(Box(50, 250, 60, 40), whole).empty());
    EXPECT_TRUE(whole) << "off the screen";
    // A part too thin to span a band covers nothing.
    cull.Begin(240, 240);
    cull.Cover(Box(0, 17, 240, 14));
    EXPECT_TRUE(cull.PiecesOf(Box(10, 10, 100, 30), whole).empty());
    EXPECT_TRUE(whole);
}

}  // namespace
