/*
 * Draws a pass of quads without the pixels that later opaque parts paint over. Begin sizes the
 * bands and Add queues quads. Flush then walks the queue backwards, asking PiecesOf what is still
 * visible of each quad before Cover adds that quad's own opaque part to the bands. A second walk,
 * forwards, draws in the order added. The covered spans live in `bands`, so the backward walk must
 * finish one quad before it starts the next.
 */
#include "engine_sdl/OcclusionCull.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

using Piece = OcclusionCull::Piece;

// One Sutherland-Hodgman step: keeps the side of the line `axis` (0 x, 1 y) = `at` that `keepBelow` names.
Piece Clip(const Piece& in, int axis, float at, bool keepBelow) {
    // The input must be convex, so that at most two edges cross the line and the result is convex
    // too.
    Piece out;
    auto inside = [&](SDL_FPoint p) { return keepBelow ? (axis ? p.y : p.x) <= at : (axis ? p.y : p.x) >= at; };
    for (int i = 0; i < in.n; ++i) {
        const SDL_FPoint a = in.p[i], b = in.p[(i + 1) % in.n];
        const bool ia = inside(a), ib = inside(b);
        if (ia && out.n < OcclusionCull::MAX_POINTS) out.p[out.n++] = a;
        if (ia != ib && out.n < OcclusionCull::MAX_POINTS) {
            const float da = axis ? a.y : a.x, db = axis ? b.y : b.x;
            // The two ends lie on different sides, so db - da is not zero. With da = 10, db = 20
            // and at = 16, t is 0.6. The coordinate is then set to exactly `at`, so pieces cut on
            // the same line share it without rounding gaps.
            const float t = (at - da) / (db - da);
            SDL_FPoint c{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            (axis ? c.y : c.x) = at;
            out.p[out.n++] = c;
        }
    }
    return out;
}

Piece FromQuad(const QuadCorners& q) {
    Piece p;
    for (int i = 0; i < 4; ++i)
        p.p[i] = q.p[i];
    p.n = 4;
    return p;
}

// Where a convex polygon crosses the row y, left to right; false when it does not.
bool RowSpan(const QuadCorners& q, float y, float& left, float& right) {
    // Starts inside out, so a row that no edge meets ends with left > right and returns false.
    left = 1e30f, right = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint a = q.p[i], b = q.p[(i + 1) % 4];
        // Skips edges with both ends on one side of the row, and level edges, which would divide
        // by zero. The ends of a level edge lying on the row are still found through its
        // neighbours.
        if ((a.y - y) * (b.y - y) > 0 || a.y == b.y) continue;
        const float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return left <= right;
}

}  // namespace

void OcclusionCull::Begin(int targetW, int targetH) {
    width = targetW;
    height = targetH;
    // Rounds up so a partial last band counts: 100 rows in bands of 16 give 7 bands.
    bands.assign(static_cast<size_t>(std::max(0, (targetH + bandHeight - 1) / bandHeight)), Spans{});
    items.clear();
}

void OcclusionCull::Add(SDL_Texture* texture, const QuadCorners& q, const UvRect& uv, SDL_Color color, bool flipX,
                        bool flipY, const QuadPart& hidden, const QuadCorners* opaque) {
    // An invisible quad neither paints nor covers, so it is not queued at all.
    if (color.a == 0) return;
    items.push_back(Item{texture, q, uv, color, flipX, flipY, hidden, opaque != nullptr, opaque ? *opaque : q});
}

std::vector<Piece> OcclusionCull::PiecesOf(const QuadCorners& q, bool& whole) const {
    std::vector<Piece> pieces;
    whole = true;
    float y0 = q.p[0].y, y1 = y0;
    for (const SDL_FPoint& p : q.p)
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const int first = std::max(0, static_cast<int>(std::floor(y0 / bandHeight)));
    // With bands of 16, a quad from y 20 to 50 takes bands 1 to 3; one ending at exactly 48 stops
    // at band 2. A quad wholly off the target meets no band and stays whole.
    const int last = std::min(static_cast<int>(bands.size()) - 1, static_cast<int>(std::ceil(y1 / bandHeight)) - 1);
    const Piece all = FromQuad(q);
    // Neighbouring uncovered bands are joined into one piece, which keeps the number of polygons
    // down.
    int runFrom = -1;  // first band of a run with nothing covered
    auto endRun = [&](int upTo) {
        if (runFrom < 0) return;
        Piece p = Clip(Clip(all, 1, static_cast<float>(runFrom * bandHeight), false), 1,
                       static_cast<float>(upTo * bandHeight), true);
        if (p.n >= 3) pieces.push_back(p);
        runFrom = -1;
    };
    for (int b = first; b <= last; ++b) {
        const float top = static_cast<float>(b * bandHeight), bottom = static_cast<float>((b + 1) * bandHeight);
        const Piece row = Clip(Clip(all, 1, top, false), 1, bottom, true);
        if (row.n < 3) continue;
        float x0 = row.p[0].x, x1 = x0;
        for (int i = 0; i < row.n; ++i)
            x0 = std::min(x0, row.p[i].x), x1 = std::max(x1, row.p[i].x);
        const Spans& spans = bands[b];
        bool met = false;
        for (const auto& s : spans)
            met = met || (s.second > x0 && s.first < x1);
        // Spans that only touch the row's edge do not count as met.
        if (!met) {
            if (runFrom < 0) runFrom = b;
            continue;
        }
        whole = false;
        endRun(b);
        // The band's row less the covered spans, one piece for each gap.
        float from = x0;
        // For a row from 0 to 100 with spans 20-40 and 60-70, the pieces are 0-20, 40-60 and
        // 70-100. This relies on the spans being sorted and apart.
        for (const auto& s : spans) {
            if (s.second <= from || s.first >= x1) continue;
            if (s.first > from) {
                Piece p = Clip(Clip(row, 0, from, false), 0, s.first, true);
                if (p.n >= 3) pieces.push_back(p);
            }
            from = std::max(from, s.second);
        }
        if (from < x1) {
            Piece p = Clip(row, 0, from, false);
            if (p.n >= 3) pieces.push_back(p);
        }
    }
    // Drops the open run as well: the caller draws the quad itself.
    if (whole) return {};
    endRun(last + 1);
    return pieces;
}

void OcclusionCull::Cover(const QuadCorners& o) {
    float y0 = o.p[0].y, y1 = y0;
    for (const SDL_FPoint& p : o.p)
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // Only bands the part spans top to bottom; on a convex part the span covered on every row of
    // a band is the narrower of its top and bottom rows'. A hair in, for rounding.
    const int first = std::max(0, static_cast<int>(std::ceil(y0 / bandHeight)));
    // A part from y 20 to 70 fills only bands 2 and 3, rows 32 to 64.
    const int last = std::min(static_cast<int>(bands.size()), static_cast<int>(std::floor(y1 / bandHeight))) - 1;
    for (int b = first; b <= last; ++b) {
        float l0, r0, l1, r1;
        if (!RowSpan(o, static_cast<float>(b * bandHeight), l0, r0) ||
            !RowSpan(o, static_cast<float>((b + 1) * bandHeight), l1, r1))
            continue;
        const float left = std::max(l0, l1) + 0.01f, right = std::min(r0, r1) - 0.01f;
        if (!(right > left)) continue;
        Spans& spans = bands[b];
        // Merge with every span it meets, keep the list sorted.
        float a = left, z = right;
        Spans out;
        out.reserve(spans.size() + 1);
        bool placed = false;
        // Adding 10-30 to 0-12, 28-50 and 60-70 leaves 0-50 and 60-70.
        for (const auto& s : spans) {
            if (s.second < a) {
                out.push_back(s);
            } else if (s.first > z) {
                if (!placed) out.emplace_back(a, z), placed = true;
                out.push_back(s);
            } else {
                a = std::min(a, s.first);
                z = std::max(z, s.second);
            }
        }
        if (!placed) out.emplace_back(a, z);
        spans.swap(out);
    }
}

void OcclusionCull::Flush(GeometryBatch& batch) {
    if (items.empty()) return;
    // From the last quad back, each sees what the ones after it cover.
    std::vector<std::vector<Piece>> pieces(items.size());
    std::vector<char> whole(items.size(), 1);
    for (size_t i = items.size(); i-- > 0;) {
        const Item& it = items[i];
        bool w = true;
        // Must come before Cover, or the quad would be hidden by its own opaque part.
        pieces[i] = PiecesOf(it.q, w);
        whole[i] = w;
        if (it.hasOpaque) Cover(it.opaque);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (whole[i]) {
            batch.QuadAround(it.texture, it.q, it.uv, it.hidden, it.color, it.flipX, it.flipY);
            continue;
        }
        // A quad covered completely has no pieces and is not drawn.
        for (const Piece& p : pieces[i])
            batch.Polygon(it.texture, it.q, it.uv, p.p, p.n, it.color, it.flipX, it.flipY);
    }
    items.clear();
    for (Spans& s : bands)
        s.clear();
}

}  // namespace engine::sdl
