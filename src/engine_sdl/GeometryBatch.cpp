/*
 * Gathers quads that share a texture into one vertex and index list and hands them to SDL as few
 * geometry calls. A change of texture or clip, a clear or a copy first flushes the waiting
 * triangles, which keeps the drawing order. On SDL's software renderer, quads too large for its
 * triangle code become texture copies instead. Each step is an Op that either runs at once or,
 * while recording, joins a frame that Submit compares with the previous one and replays only if
 * needed.
 */
#include "engine_sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace engine::sdl {

// Clamps each channel to 0..1 and rounds to the nearest byte: 0.5 gives 127.5, stored as 128.
SDL_Color ToSdlColor(float r, float g, float b, float a) {
    auto c = [](float v) {
        if (!(v > 0)) return Uint8{0};  // NaN reads as 0
        return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return SDL_Color{c(r), c(g), c(b), c(a)};
}

namespace {
// Only ever grows. Submit compares it with the count at the last replay to notice textures created
// since.
uint64_t texturesMade = 0;
// Red ends up in the top byte: (255, 128, 0, 255) becomes 0xFF8000FF.
Uint32 Packed(SDL_Color c) {
    return (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | c.a;
}
SDL_Color Unpacked(Uint32 v) {
    return SDL_Color{static_cast<Uint8>(v >> 24), static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8),
                     static_cast<Uint8>(v)};
}
}  // namespace

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    ++texturesMade;
    return SDL_CreateTextureFromSurface(renderer, surface);
}

uint64_t TexturesMade() {
    return texturesMade;
}

// Raises the count without creating anything, so the next Submit in recording mode replays its
// frame even if the ops are equal.
void NoteTextureMade() {
    ++texturesMade;
}

GeometryBatch::GeometryBatch(SDL_Renderer* r) : renderer(r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0)
        copies = (info.flags & SDL_RENDERER_SOFTWARE) || (info.name && std::string_view(info.name) == "software");
    if (copies) {
        // Not 1 x 1: a clipped, scaled copy crops its source proportionally and would lose a one-pixel source.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            // Opaque white multiplied by a colour gives that colour, so Copy can fill plain areas
            // with this texture.
            SDL_FillRect(s, nullptr, 0xffffffffu);
            white = MakeTexture(r, s);
            SDL_FreeSurface(s);
        }
    }
}

GeometryBatch::~GeometryBatch() {
    if (white) SDL_DestroyTexture(white);
}

namespace {
// Plain colour triangles are kept below this size on the software renderer too.
constexpr float SAFE_SOFTWARE_AREA = 512.0f * 512.0f;

// The quad's bounding box, a pixel larger each way: SDL snaps corners to its own half-pixel grid.
float BoundsArea(const QuadCorners& q) {
    // The box counts, not the quad's own area: a 100 x 1 strip turned by 45 degrees measures about
    // 72 x 72.
    float x0 = q.p[0].x, x1 = x0, y0 = q.p[0].y, y1 = y0;
    for (const SDL_FPoint& p : q.p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return (x1 - x0 + 1) * (y1 - y0 + 1);
}
}  // namespace

float SoftwareTriangleLimit(int textureW, int textureH) {
    // SDL's software triangle multiplies a corner's texel coordinate by four times the triangle's
    // area in a 32-bit int; past that it reads pixels outside the texture (noise beside a tall bar,
    // or a crash). Atlas pages of 2048 allow about 512 x 512 pixels, a 3072-tall bar much less.
    const int side = std::max({textureW, textureH, 1});
    // For a side of 2048 this is 262143 * 0.95, about 249000 square pixels. The 1 in the maximum
    // above avoids dividing by zero.
    return static_cast<float>(std::numeric_limits<int32_t>::max() / 4 / side) * 0.95f;
}

// Decides between triangles and a copy. With a 2048 page, a 600 x 500 quad counts as 601 * 501 =
// 301101, above the limit, and is copied.
bool GeometryBatch::NeedsCopy(SDL_Texture* t, const QuadCorners& q) const {
    if (!copies) return false;
    int tw = 0, th = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const float limit = t ? std::min(SAFE_SOFTWARE_AREA, SoftwareTriangleLimit(tw, th)) : SAFE_SOFTWARE_AREA;
    return BoundsArea(q) > limit;
}

// Corners run bottom left, top left, top right, bottom right. The quad has to be a rectangle,
// turned or mirrored at will, because an SDL copy cannot skew.
void GeometryBatch::Copy(SDL_Texture* t, const QuadCorners& q, UvRect uv, SDL_Color color) {
    Flush();  // keep the order with triangles still waiting
    if (!t) t = white;
    if (!t) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const SDL_FPoint o = q.p[0];
    const SDL_FPoint ax{q.p[3].x - o.x, q.p[3].y - o.y}, ay{q.p[1].x - o.x, q.p[1].y - o.y};
    float w = std::hypot(ax.x, ax.y), h = std::hypot(ay.x, ay.y);
    if (w < 0.01f || h < 0.01f) return;
    int flip = SDL_FLIP_NONE;
    // A source rectangle needs a positive size, so reversed coordinates become a flip. Flips are
    // toggled, so a mirrored quad with a mirrored picture cancels out.
    if (uv.u0 > uv.u1) std::swap(uv.u0, uv.u1), flip ^= SDL_FLIP_HORIZONTAL;
    if (uv.v0 > uv.v1) std::swap(uv.v0, uv.v1), flip ^= SDL_FLIP_VERTICAL;
    // Up on screen is -y: a quad whose "up" side turns the other way is mirrored.
    if (ax.x * ay.y - ax.y * ay.x > 0) flip ^= SDL_FLIP_VERTICAL;
    // With y running down, atan2 gives the clockwise angle that SDL expects: a bottom edge
    // pointing straight down is 90 degrees.
    double angle = std::atan2(ax.y, ax.x) * 180.0 / M_PI;
    SDL_FPoint c{o.x + (ax.x + ay.x) / 2, o.y + (ax.y + ay.y) / 2};
    // This is the rectangle before turning. Run passes no pivot, so SDL turns it about its centre,
    // which is why it is built around c.
    SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    // Copies read whole texels: u from 0.25 to 0.5 of a 64-wide texture reads columns 16 up to 32.
    // A part that rounds to nothing is dropped.
    int x0 = static_cast<int>(std::lround(uv.u0 * tw)), x1 = static_cast<int>(std::lround(uv.u1 * tw));
    int y0 = static_cast<int>(std::lround(uv.v0 * th)), y1 = static_cast<int>(std::lround(uv.v1 * th));
    if (x1 <= x0 || y1 <= y0) return;
    Op op;
    op.kind = Op::Kind::Copy;
    op.texture = t;
    op.n[0] = x0, op.n[1] = y0, op.n[2] = x1 - x0, op.n[3] = y1 - y0, op.n[4] = flip;
    op.f[0] = dst.x, op.f[1] = dst.y, op.f[2] = dst.w, op.f[3] = dst.h, op.angle = angle;
    op.color = Packed(color);
    Record(op);
    ++calls;
}

void GeometryBatch::SetClip(const SDL_Rect* r) {
    // Setting the clip already in force returns early, so it does not split the batch.
    bool same = r ? (clipped && r->x == clip.x && r->y == clip.y && r->w == clip.w && r->h == clip.h) : !clipped;
    if (same) return;
    // Waiting triangles were added under the old clip and have to be emitted before it changes.
    Flush();
    clipped = r != nullptr;
    if (r) clip = *r;
    Op op;
    op.kind = Op::Kind::Clip;
    if (r) op.n[0] = 1, op.n[1] = r->x, op.n[2] = r->y, op.n[3] = r->w, op.n[4] = r->h;
    Record(op);
}

void GeometryBatch::Clear(SDL_Color color) {
    Flush();
    if (recording) {
        // Nothing recorded before a clear can show: a frame starts here, from no clip.
        frame.Clear();
        clipped = false;
        // The renderer may still hold the clip left by the last replay, so the recorded frame
        // begins by removing it.
        Op none;
        none.kind = Op::Kind::Clip;
        frame.ops.push_back(none);
    }
    Op op;
    op.color = Packed(color);
    Record(op);
}

// Runs the op at once or stores it. Geometry ops refer to the waiting lists, so Flush calls this
// before emptying them.
void GeometryBatch::Record(Op op) {
    if (!recording) {
        Run(op, vertices, indices);
        return;
    }
    if (op.kind == Op::Kind::Geometry) {
        // The op now points into the frame's joint lists: after 8 stored vertices it starts at 8.
        // The indices stay counted from the batch's own first vertex.
        op.n[0] = static_cast<int>(frame.vertices.size());
        op.n[2] = static_cast<int>(frame.indices.size());
        frame.vertices.insert(frame.vertices.end(), vertices.begin(), vertices.end());
        frame.indices.insert(frame.indices.end(), indices.begin(), indices.end());
    }
    frame.ops.push_back(op);
}

void GeometryBatch::Run(const Op& op, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    switch (op.kind) {
        case Op::Kind::Clear: {
            SDL_Color c = Unpacked(op.color);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderClear(renderer);
            break;
        }
        case Op::Kind::Clip: {
            SDL_Rect r{op.n[1], op.n[2], op.n[3], op.n[4]};
            SDL_RenderSetClipRect(renderer, op.n[0] ? &r : nullptr);
            break;
        }
        case Op::Kind::Geometry:
            // Shifting the vertex pointer by the op's start is what lets each batch keep indices
            // that begin at 0.
            SDL_RenderGeometry(renderer, op.texture, v.data() + op.n[0], op.n[1], idx.data() + op.n[2], op.n[3]);
            break;
        case Op::Kind::Copy: {
            SDL_Color c = Unpacked(op.color);
            // A copy has no vertex colours, so its tint is set on the texture. That setting
            // persists, hence it is written for every copy.
            SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(op.texture, c.a);
            SDL_Rect src{op.n[0], op.n[1], op.n[2], op.n[3]};
            SDL_FRect dst{op.f[0], op.f[1], op.f[2], op.f[3]};
            if (std::fabs(op.angle) < 0.01 && op.n[4] == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer, op.texture, &src, &dst);
            else
                SDL_RenderCopyExF(renderer, op.texture, &src, &dst, op.angle, nullptr,
                                  static_cast<SDL_RendererFlip>(op.n[4]));
            break;
        }
    }
}

// Triangles still waiting leave under the old mode. Clearing both frames drops anything recorded
// but not submitted and makes the next Submit replay.
void GeometryBatch::SetRecording(bool on) {
    Flush();
    recording = on;
    frame.Clear();
    handed.Clear();
}

bool GeometryBatch::Submit(bool force) {
    Flush();
    // Without recording, everything has been drawn already, so the frame counts as new.
    if (!recording) return true;
    // Equal ops are not enough, because a texture made later can sit at a freed one's address; the
    // count has to match too. The byte comparison of vertices runs last, after the sizes are known
    // to agree.
    bool same = !force && !handed.ops.empty() && texturesAtHand == TexturesMade() && frame.ops == handed.ops &&
                frame.indices == handed.indices && frame.vertices.size() == handed.vertices.size() &&
                (frame.vertices.empty() || std::memcmp(frame.vertices.data(), handed.vertices.data(),
                                                       frame.vertices.size() * sizeof(SDL_Vertex)) == 0);
    if (!same) {
        for (const Op& op : frame.ops)
            Run(op, frame.vertices, frame.indices);
        texturesAtHand = TexturesMade();
    }
    // The new frame becomes the reference without copying. If it was skipped, it equals the old
    // reference, so the swap changes nothing.
    std::swap(frame, handed);
    frame.Clear();
    return !same;
}

void GeometryBatch::Use(SDL_Texture* t) {
    // Flush labels its op with the current texture, so it has to run before the member changes.
    // Null is a valid value and means plain colour.
    if (t != texture) Flush();
    texture = t;
}

void GeometryBatch::Vertex(SDL_FPoint p, float u, float v, SDL_Color c) {
    SDL_Vertex vx;
    vx.position = p;
    vx.color = c;
    vx.tex_coord = SDL_FPoint{u, v};
    vertices.push_back(vx);
}

void GeometryBatch::Quad(SDL_Texture* t, const QuadCorners& q, const UvRect& uvIn, SDL_Color color, bool flipX,
                         bool flipY) {
    if (color.a == 0) return;
    UvRect uv = uvIn;
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    if (NeedsCopy(t, q)) {
        Copy(t, q, uv, color);
        return;
    }
    Use(t);
    int base = static_cast<int>(vertices.size());
    // Texture v runs down, so the bottom corners take v1 and the top ones v0.
    Vertex(q.p[0], uv.u0, uv.v1, color);
    Vertex(q.p[1], uv.u0, uv.v0, color);
    Vertex(q.p[2], uv.u1, uv.v0, color);
    Vertex(q.p[3], uv.u1, uv.v1, color);
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

// Draws the quad without its hidden rectangle, as a 4 x 4 grid of points whose middle cell is left
// out. Where a copy is needed, the whole quad is drawn, hidden part included.
void GeometryBatch::QuadAround(SDL_Texture* t, const QuadCorners& q, const UvRect& uvIn, const QuadPart& hidden,
                               SDL_Color color, bool flipX, bool flipY) {
    if (hidden.Empty() || NeedsCopy(t, q)) {
        Quad(t, q, uvIn, color, flipX, flipY);
        return;
    }
    if (color.a == 0) return;
    UvRect uv = uvIn;
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    Use(t);
    // The quad is affine: a point is bl + s * (br - bl) + r * (tl - bl), as Quad maps its corners.
    const SDL_FPoint o = q.p[0];
    const SDL_FPoint ax{q.p[3].x - o.x, q.p[3].y - o.y}, ay{q.p[1].x - o.x, q.p[1].y - o.y};
    // Column cuts as fractions of the width. A hidden part from 0.25 to 0.75 gives 0, 0.25, 0.75,
    // 1; one starting at 0 leaves the left column empty.
    const float ss[4] = {0, std::clamp(hidden.s0, 0.0f, 1.0f), std::clamp(hidden.s1, 0.0f, 1.0f), 1};
    const float rs[4] = {0, std::clamp(hidden.r0, 0.0f, 1.0f), std::clamp(hidden.r1, 0.0f, 1.0f), 1};
    const int base = static_cast<int>(vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            // The outer corners are the quad's own, as Quad draws them.
            SDL_FPoint p{o.x + ss[i] * ax.x + rs[j] * ay.x, o.y + ss[i] * ax.y + rs[j] * ay.y};
            if ((i == 0 || i == 3) && (j == 0 || j == 3)) p = q.p[i == 0 ? (j == 0 ? 0 : 1) : (j == 0 ? 3 : 2)];
            // Outer points take the exact coordinates, so rounding cannot make the result differ
            // from Quad at the border.
            const float u = i == 0 ? uv.u0 : i == 3 ? uv.u1 : uv.u0 + ss[i] * (uv.u1 - uv.u0);
            const float v = j == 0 ? uv.v1 : j == 3 ? uv.v0 : uv.v1 + rs[j] * (uv.v0 - uv.v1);
            Vertex(p, u, v, color);
        }
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips the hidden middle and the columns or rows without size, so up to eight cells
            // remain.
            if ((i == 1 && j == 1) || ss[i + 1] <= ss[i] || rs[j + 1] <= rs[j]) continue;
            const int a = base + j * 4 + i;
            for (int k : {a, a + 4, a + 5, a, a + 5, a + 1})
                indices.push_back(k);
        }
}

// uvE gives the borders as fractions of the picture, qE as fractions of the quad, and area is
// where the picture lies in the texture.
void GeometryBatch::NineSlice(SDL_Texture* t, const QuadCorners& q, const SliceEdges& uvE, const SliceEdges& qE,
                              SDL_Color color, bool flipX, bool flipY, const UvRect& area) {
    if (color.a == 0) return;
    // Decided once for the whole quad, so its pieces all take the same path.
    const bool copy = NeedsCopy(t, q);
    if (!copy) Use(t);
    // The quad is affine: a point is bl + s * (br - bl) + r * (tl - bl), with s right and r up.
    const SDL_FPoint o = q.p[0];
    const SDL_FPoint ax{q.p[3].x - o.x, q.p[3].y - o.y}, ay{q.p[1].x - o.x, q.p[1].y - o.y};
    // Edges too wide for the quad shrink together so the corners still meet.
    float sx = qE.left + qE.right > 1 ? 1 / (qE.left + qE.right) : 1;
    float sy = qE.bottom + qE.top > 1 ? 1 / (qE.bottom + qE.top) : 1;
    // Borders of 0.6 and 0.9 add up to 1.5 and shrink to 0.4 and 0.6: both cuts fall at 0.4 and
    // the middle column vanishes.
    const float xs[4] = {0, qE.left * sx, 1 - qE.right * sx, 1};
    const float ys[4] = {0, qE.bottom * sy, 1 - qE.top * sy, 1};
    float us[4] = {0, uvE.left, 1 - uvE.right, 1};
    float vs[4] = {1, 1 - uvE.bottom, uvE.top, 0};  // texture v runs down, ys run up
    if (flipX)
        for (float& u : us)
            u = 1 - u;
    if (flipY)
        for (float& v : vs)
            v = 1 - v;
    // Mapping onto the area comes after flipping, so a flip mirrors within the picture and not
    // across the page. With an area from 0.5 to 0.75, u = 0.2 becomes 0.55.
    for (float& u : us)
        u = area.u0 + u * (area.u1 - area.u0);
    for (float& v : vs)
        v = area.v0 + v * (area.v1 - area.v0);
    // Copies land on whole pixels; pieces of an upright slice share rounded edges so no seam shows.
    const bool upright = copy && std::fabs(ax.y) < 1e-3f && std::fabs(ay.x) < 1e-3f;
    auto at = [&](int i, int j) {
        SDL_FPoint p{o.x + xs[i] * ax.x + ys[j] * ay.x, o.y + xs[i] * ax.y + ys[j] * ay.y};
        if (upright) p = SDL_FPoint{std::round(p.x), std::round(p.y)};
        return p;
    };
    if (copy) {
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                QuadCorners piece{{at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)}};
                // The piece's top edge is row j + 1, so that row supplies v0. Flipped slices
                // arrive with reversed coordinates, which Copy turns into SDL flips.
                Copy(t, piece, UvRect{us[i], vs[j + 1], us[i + 1], vs[j]}, color);
            }
        return;
    }
    // Neighbouring cells share their points: 16 vertices and 54 indices draw all nine.
    int base = static_cast<int>(vertices.size());
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            Vertex(SDL_FPoint{o.x + xs[i] * ax.x + ys[j] * ay.x, o.y + xs[i] * ax.y + ys[j] * ay.y}, us[i], vs[j],
                   color);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Index a is the cell's lower left point, a + 1 the one to its right and a + 4 the one
            // above.
            int a = base + j * 4 + i;
            for (int k : {a, a + 4, a + 5, a, a + 5, a + 1})
                indices.push_back(k);
        }
}

// Ends the current batch. With nothing waiting it emits no op, so calling it repeatedly costs no
// extra SDL calls.
void GeometryBatch::Flush() {
    if (!indices.empty()) {
        Op op;
        op.kind = Op::Kind::Geometry;
        op.texture = texture;
        // Only the counts are set here; Record fills in the start positions when the batch goes
        // into a recorded frame.
        op.n[1] = static_cast<int>(vertices.size());
        op.n[3] = static_cast<int>(indices.size());
        Record(op);
        ++calls;
    }
    vertices.clear();
    indices.clear();
}

}  // namespace engine::sdl
