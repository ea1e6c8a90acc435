/*
 * Paints a wooden bar with cairo and keeps the result as one texture per bar. Paint puts the face
 * and a flat silhouette side by side on a surface; Refresh uploads it to the shared atlas, or to a
 * texture of the bar's own when the atlas has no place, and Locate turns that place into a uv
 * rectangle per half. A cached picture is repainted when its look or resolution bucket changes,
 * and merely located again when the atlas has moved. EndFrame counts its own calls to age unused
 * pictures, so it belongs once in each frame.
 */
#include "engine_sdl/WoodPainter.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "engine/Random.h"
#include "engine/render/Material.h"
#include "engine_sdl/GeometryBatch.h"
#include "engine_sdl/SvgTextures.h"

namespace engine::sdl {

namespace {

struct Wood {
    uint32_t face, grain, side;
};
// Light and dark woods alternate so neighbouring bars stay apart.
constexpr Wood WOODS[] = {
    {0xE9BD7B, 0xB9844A, 0x9A6435},  // pine
    {0xA86B3F, 0x6E4020, 0x55301A},  // walnut
    {0xF2D3A0, 0xC9A06A, 0xA57C4B},  // maple
    {0xC8764A, 0x8F4A2A, 0x6F361E},  // cherry
    {0xDCC6A0, 0xA68E68, 0x7E6A4C},  // ash
    {0xD49A5C, 0x9C6232, 0x7B4A24},  // oak
};
constexpr int WOOD_COUNT = sizeof(WOODS) / sizeof(WOODS[0]);
constexpr int MAX_TEXTURE_SIDE = 4096;
// The drop shadow's shift below the side, in the bar's units.
constexpr float SHADOW_SHIFT = 0.05f, SHADOW_DROP = 0.08f;
constexpr double SHADOW_ALPHA = 0.28;
constexpr int SIDE_GAP = 2;  // empty pixels between the face and the side, so filtering keeps them apart

struct Rgb {
    double r, g, b;
};
// The products are not clamped, so a step that brightens the result has to cap it at 1 itself.
Rgb ToRgb(uint32_t hex, const Color& tint, double shade = 1) {
    return {((hex >> 16) & 0xff) / 255.0 * tint.r * shade, ((hex >> 8) & 0xff) / 255.0 * tint.g * shade,
            (hex & 0xff) / 255.0 * tint.b * shade};
}

// Pixels per unit rounded to a step, so a bar shown a little bigger reuses its texture.
int PpuBucket(float ppu) {
    // Written as a negation so that NaN lands here too. The result is at least 1, which leaves 0
    // free to match no size.
    if (!(ppu > 1)) return 1;
    int v = static_cast<int>(std::ceil(ppu));
    // The step is about an eighth of the size: 97 to 103 pixels per unit have step 12 and round up
    // to 108. Below 16 the step is 1.
    int step = std::max(1, v / 8);
    return (v + step - 1) / step * step;
}

Outline RoundedBar(Vector2 size) {
    // A bar between two pins: straight sides and round ends.
    float w = std::max(size.x, 0.01f), h = std::max(size.y, 0.01f);
    // A 3 by 1 bar gets r = 0.5 and arc centres at x = 1 and x = -1. The straight sides are the
    // lines joining one arc's end to the next one's start.
    float r = std::min(w, h) / 2;
    std::vector<Vector2> loop;
    const int steps = 12;
    auto arc = [&](Vector2 c, float from) {
        for (int i = 0; i <= steps; ++i) {
            float a = from + static_cast<float>(M_PI) * i / steps;
            loop.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
    };
    if (w >= h) {
        arc({w / 2 - r, 0}, static_cast<float>(-M_PI / 2));
        arc({-w / 2 + r, 0}, static_cast<float>(M_PI / 2));
    } else {
        arc({0, h / 2 - r}, 0);
        arc({0, -h / 2 + r}, static_cast<float>(M_PI));
    }
    return {loop};
}

// Replaces the current path with the outline, moved in bar units. Inner loops become cut-outs
// through the even-odd fill rule that Paint sets, not through their direction.
void PathOf(cairo_t* cr, const Outline& outline, double dy, double dx = 0) {
    cairo_new_path(cr);
    for (const auto& loop : outline) {
        if (loop.size() < 3) continue;
        cairo_move_to(cr, loop[0].x + dx, loop[0].y + dy);
        for (size_t i = 1; i < loop.size(); ++i)
            cairo_line_to(cr, loop[i].x + dx, loop[i].y + dy);
        cairo_close_path(cr);
    }
}

}  // namespace

WoodLook WoodLookFromMaterial(const Material& m, Vector2 size, const Outline* outline) {
    WoodLook look;
    look.size = size;
    if (outline) look.outline = *outline;
    // The wood's number ends its texture key, or the material's own name before a texture is set.
    std::string tex = m.GetTexture("_Texture");
    if (tex.empty()) tex = m.name;
    // In wood_12 the last non-digit is at 4, so the number starts at 5 and the variant is 12. A
    // key of digits alone gives npos, which wraps to 0 when 1 is added; a key without digits at
    // its end keeps variant 0.
    size_t digits = tex.find_last_not_of("0123456789");
    if (digits + 1 < tex.size()) look.variant = std::atoi(tex.c_str() + digits + 1);
    Vector4 off = m.GetVector("_Texture_Offset");
    look.grainOffset = {off.x, off.y};
    look.grainRotate = m.GetFloat("_Rotate", 0);
    look.thickness = m.GetFloat("_Thickness", look.thickness);
    // Holes are numbered without gaps: the first missing number ends the search.
    for (int n = 1; n < 64; ++n) {
        std::string id = std::to_string(n);
        if (!m.HasProperty("_Hole_" + id)) break;
        if (m.GetFloat("_Hole_" + id) < 0.5f) continue;  // a slot switched off
        Vector4 spot = m.GetVector("_Hole_" + id + "_Spot");
        look.holes.push_back({{spot.x, spot.y}, m.GetFloat("_Hole_Size_" + id, 0.8f)});
    }
    return look;
}

Vector2 WoodSideShift(float thickness) {
    return {0, -std::clamp(thickness, 0.0f, 1.0f)};
}

// Clamps as WoodSideShift does, so the shadow stays 0.08 below the side: thickness 0.09 gives
// (0.05, -0.17).
Vector2 WoodShadowShift(float thickness) {
    return {SHADOW_SHIFT, -std::clamp(thickness, 0.0f, 1.0f) - SHADOW_DROP};
}

float WoodShadowAlpha() {
    return static_cast<float>(SHADOW_ALPHA);
}

Rect OpaqueCore(const SDL_Surface* s, int width, const Rect& area) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return {};
    width = std::clamp(width, 0, s->w);
    SDL_Rect best{0, 0, 0, 0};
    // Row by row, the runs of opaque pixels ending there form a histogram; its
    // largest rectangle (found with a stack of rising bars) ends on that row.
    std::vector<int> run(width + 1, 0), stack;
    int bestArea = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x)
            run[x] = (row[x] >> 24) == 0xff ? run[x] + 1 : 0;
        stack.clear();
        // The extra column at x == width has run 0, so it empties the stack and a rectangle
        // touching the right edge is measured too.
        for (int x = 0; x <= width; ++x) {
            // A popped bar ends before x and reaches left to just after the bar now on top. With
            // runs 2, 3, 1 the pop of 3 gives 1 x 3 = 3, then the pop of 2 gives 2 x 2 = 4.
            while (!stack.empty() && run[stack.back()] >= run[x]) {
                const int height = run[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (height * (x - left) > bestArea) {
                    bestArea = height * (x - left);
                    best = SDL_Rect{left, y - height + 1, x - left, height};
                }
            }
            stack.push_back(x);
        }
    }
    // A linear filter at the edge's pixel still reads the one beyond it.
    if (best.w <= 2 || best.h <= 2) return {};
    // Rows count down while y goes up, so the lower edge comes from the last row. At one unit per
    // pixel and a height of 10, rows 2 to 6 shrink to rows 3 to 5, which is y from 4 to 7.
    const float ux = area.width / static_cast<float>(width), uy = area.height / static_cast<float>(s->h);
    return Rect{area.x + (best.x + 1) * ux, area.y + area.height - (best.y + best.h - 1) * uy, (best.w - 2) * ux,
                (best.h - 2) * uy};
}

QuadPart WoodCopyHidden(const Rect& bounds, const Rect& core, const Matrix4x4& m, Vector2 worldShift, bool flipX,
                        bool flipY) {
    const float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    if (!(bounds.width > 0 && bounds.height > 0 && core.width > 0 && core.height > 0) || !(std::fabs(det) > 1e-12f))
        return {};
    // The shift in the bar's own units.
    const float wx = worldShift.x, wy = worldShift.y;
    // The inverse of the matrix's 2x2 part applied to the shift, which is why a determinant near
    // zero is turned away above.
    const Vector2 shift{(m.m[1][1] * wx - m.m[0][1] * wy) / det, (m.m[0][0] * wy - m.m[1][0] * wx) / det};
    float s0 = (core.x - bounds.x) / bounds.width, s1 = (core.x + core.width - bounds.x) / bounds.width;
    float r0 = (core.y - bounds.y) / bounds.height, r1 = (core.y + core.height - bounds.y) / bounds.height;
    // A flip mirrors the picture inside its quad but not the shift, so the core is mirrored before
    // the shift is taken off: 0.1 to 0.4 becomes 0.6 to 0.9.
    if (flipX) std::tie(s0, s1) = std::pair{1 - s1, 1 - s0};
    if (flipY) std::tie(r0, r1) = std::pair{1 - r1, 1 - r0};
    // The copy shows its point p at p + shift, over the face's point p + shift.
    const float ds = shift.x / bounds.width, dr = shift.y / bounds.height;
    // A core from 0.05 to 0.95 and a copy moved down by 0.1 of the height give 0.15 to 1.05, cut
    // to 0.15 to 1: the copy's lowest 15 percent still has to be drawn.
    QuadPart hidden{std::max(0.0f, s0 - ds), std::max(0.0f, r0 - dr), std::min(1.0f, s1 - ds), std::min(1.0f, r1 - dr)};
    return hidden.Empty() ? QuadPart{} : hidden;
}

SDL_Surface* WoodPainter::Paint(const WoodLook& look, float pixelsPerUnit, Rect& bounds) {
    const Outline outline = look.outline.empty() || look.outline[0].size() < 3 ? RoundedBar(look.size) : look.outline;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const Vector2& p : outline[0]) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Leaves room for the half of the rim that falls outside the outline.
    const float margin = 0.03f;
    const double turn = -look.bevelTurn * M_PI / 180.0;
    bounds = Rect{minX - margin, minY - margin, maxX - minX + 2 * margin, maxY - minY + 2 * margin};
    double ppu = std::max(1.0f, pixelsPerUnit);
    // Both halves and the gap must fit in MAX_TEXTURE_SIDE, so the longer side gets about 2046
    // pixels at most: bounds 10 units long asked for at 300 are painted at 204.6.
    ppu = std::min(ppu, (MAX_TEXTURE_SIDE / 2 - SIDE_GAP) / std::max(bounds.width, bounds.height) * 1.0);
    int w = std::max(1, static_cast<int>(std::ceil(bounds.width * ppu)));
    int h = std::max(1, static_cast<int>(std::ceil(bounds.height * ppu)));

    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * w + SIDE_GAP, h);
    cairo_t* cr = cairo_create(cs);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Bar-local units with y up, the side's half first.
    cairo_translate(cr, w + SIDE_GAP, h);
    cairo_scale(cr, ppu, -ppu);
    cairo_translate(cr, -bounds.x, -bounds.y);

    // The second modulo keeps a negative variant in the table: -1 becomes 5.
    const Wood& wood = WOODS[((look.variant % WOOD_COUNT) + WOOD_COUNT) % WOOD_COUNT];
    const Rgb face = ToRgb(wood.face, look.tint), grain = ToRgb(wood.grain, look.tint),
              side = ToRgb(wood.side, look.tint);
    const double px = 1.0 / ppu;  // one pixel in bar units

    // The side: the outline, darker, with a dark rim.
    PathOf(cr, outline, 0);
    cairo_set_source_rgb(cr, side.r, side.g, side.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, side.r * 0.55, side.g * 0.55, side.b * 0.55, 1);
    cairo_set_line_width(cr, std::max(1.5 * px, 0.02));
    cairo_stroke(cr);

    // Starts the transform over for the left half; without the reset these calls would add to the
    // side's.
    cairo_identity_matrix(cr);
    cairo_translate(cr, 0, h);
    cairo_scale(cr, ppu, -ppu);
    cairo_translate(cr, -bounds.x, -bounds.y);

    // The face, lighter at the top edge.
    PathOf(cr, outline, 0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, maxY, 0, minY);
    // Pale wood would pass 1 here: 0xF2 is 0.949, and times 1.08 gives 1.025.
    cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, face.r * 1.08), std::min(1.0, face.g * 1.08),
                                     std::min(1.0, face.b * 1.08));
    cairo_pattern_add_color_stop_rgb(g, 1, face.r * 0.94, face.g * 0.94, face.b * 0.94);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);

    // Grain: long wavy lines along the bar, clipped to the face.
    cairo_save(cr);
    // The clip follows the even-odd rule as well, so the grain stays out of cut-outs. It lasts
    // until the matching restore.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    RandomStream rng;
    // Seeded from the look, and the draws below don't depend on the resolution, so a repaint at
    // another size brings the same grain back. Adding a draw changes the ones after it.
    rng.Seed(static_cast<uint32_t>(look.variant * 7919 + std::lround(look.grainOffset.x * 1000) * 31 +
                                   std::lround(look.grainOffset.y * 1000)));
    const bool alongX = (maxX - minX) >= (maxY - minY);
    const double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    const double len = std::max(maxX - minX, maxY - minY) + 0.4;
    const double across = std::min(maxX - minX, maxY - minY);
    cairo_translate(cr, cx, cy);
    // From here x runs along the grain: a tall bar gets a quarter turn, then the material's own
    // angle is added.
    cairo_rotate(cr, (alongX ? 0 : M_PI / 2) + look.grainRotate * M_PI / 180.0);
    // A bar 0.4 wide gets 0.057; one 1 wide would get 0.143 and is held to 0.09.
    const double spacing = std::clamp(across / 7, 0.035, 0.09);
    // The rows span the longer side, not the width, since grainRotate can swing the long axis
    // across them.
    const double extent = std::max(maxX - minX, maxY - minY) / 2 + 0.3;
    for (double y = -extent; y <= extent; y += spacing * rng.Range(0.7f, 1.3f)) {
        double amp = spacing * rng.Range(0.1f, 0.45f), freq = rng.Range(1.5f, 4.0f), phase = rng.Range(0.0f, 6.28f);
        cairo_new_path(cr);
        // On an empty path cairo takes the first line_to as a move_to, so the loop needs no
        // special first point.
        for (double x = -len / 2; x <= len / 2; x += 0.04)
            cairo_line_to(cr, x, y + amp * std::sin(freq * x + phase) + 0.3 * amp * std::sin(3.1 * freq * x));
        double a = rng.Range(0.18f, 0.42f);
        cairo_set_source_rgba(cr, grain.r, grain.g, grain.b, a);
        cairo_set_line_width(cr, std::max(px, spacing * rng.Range(0.12f, 0.3f)));
        cairo_stroke(cr);
    }
    // A knot or two on longer bars.
    int knots = len > 2.5 ? 1 + static_cast<int>(rng.Range(0, 2)) : (rng.Range(0.0f, 1.0f) < 0.4f ? 1 : 0);
    for (int k = 0; k < knots; ++k) {
        // len is 0.4 more than the bar's length, so a knot's centre keeps 0.2 from the ends.
        double kx = rng.Range(static_cast<float>(-len / 2 + 0.4), static_cast<float>(len / 2 - 0.4));
        double ky = rng.Range(static_cast<float>(-across / 4), static_cast<float>(across / 4));
        double kr = std::min(across * 0.22, 0.12);
        for (int ring = 3; ring >= 1; --ring) {
            cairo_save(cr);
            cairo_translate(cr, kx, ky);
            cairo_scale(cr, 1.8, 1);
            cairo_arc(cr, 0, 0, kr * ring / 3, 0, 2 * M_PI);
            // The path keeps its stretched shape while the pen becomes round again; stroked under
            // the 1.8 scale, the ring would vary in thickness.
            cairo_restore(cr);
            cairo_set_source_rgba(cr, grain.r * 0.8, grain.g * 0.8, grain.b * 0.8, ring == 1 ? 0.7 : 0.3);
            cairo_set_line_width(cr, std::max(px, kr * 0.25));
            if (ring == 1)
                cairo_fill(cr);
            else
                cairo_stroke(cr);
        }
    }
    cairo_restore(cr);

    // Bevel: a light line along the top inside edge, a dark rim all round.
    cairo_save(cr);
    PathOf(cr, outline, 0);
    cairo_clip(cr);
    // The outline moved 0.025 toward the world's bottom: its line shows inside the top edge, and
    // at the bottom the clip cuts it away. At a bevelTurn of 90 the move is (-0.025, 0) in bar
    // units.
    PathOf(cr, outline, -0.025 * std::cos(turn), 0.025 * std::sin(turn));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Drawn after the clip is lifted, so the rim keeps its full width on both sides of the
    // outline.
    PathOf(cr, outline, 0);
    cairo_set_source_rgba(cr, side.r * 0.6, side.g * 0.6, side.b * 0.6, 1);
    cairo_set_line_width(cr, std::max(1.5 * px, 0.022));
    cairo_stroke(cr);

    // Pin holes: a dark well, shadowed at the top, its lower lip catching the light.
    for (const WoodHole& hole : look.holes) {
        double r = std::max(0.02f, hole.size / 2);
        // The lighter inner circle sits below the centre, which leaves the dark end of the
        // gradient wider at the top.
        cairo_pattern_t* well =
            cairo_pattern_create_radial(hole.spot.x, hole.spot.y - r * 0.3, r * 0.1, hole.spot.x, hole.spot.y, r);
        cairo_pattern_add_color_stop_rgb(well, 0, 0.30, 0.20, 0.12);
        cairo_pattern_add_color_stop_rgb(well, 1, 0.12, 0.07, 0.04);
        cairo_arc(cr, hole.spot.x, hole.spot.y, r, 0, 2 * M_PI);
        cairo_set_source(cr, well);
        cairo_fill(cr);
        cairo_pattern_destroy(well);
        // With y up, 1.5 pi points down, so 1.1 to 1.9 pi is the lower arc.
        cairo_arc(cr, hole.spot.x, hole.spot.y, r, M_PI * 1.1, M_PI * 1.9);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
        cairo_set_line_width(cr, std::max(px, r * 0.12));
        cairo_stroke(cr);
        cairo_arc(cr, hole.spot.x, hole.spot.y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, side.r * 0.5, side.g * 0.5, side.b * 0.5, 1);
        cairo_set_line_width(cr, std::max(px, r * 0.08));
        cairo_stroke(cr);
    }

    cairo_destroy(cr);
    SDL_Surface* out = SurfaceFromCairo(cs);
    cairo_surface_destroy(cs);
    return out;
}

// Pictures on the atlas are released through it, so the atlas has to outlive the painter.
WoodPainter::~WoodPainter() {
    Clear();
}

// A picture with a handle shares its page with others, so its place is given back and the texture
// left alone. The reset to an empty Painted makes the next Refresh paint.
void WoodPainter::Drop(Painted& p) {
    if (p.handle >= 0 && atlas)
        atlas->Release(p.handle);
    else if (p.texture)
        SDL_DestroyTexture(p.texture);
    p = {};
}

void WoodPainter::Clear() {
    for (auto& [id, e] : entries)
        Drop(e.painted);
    entries.clear();
}

WoodPainter::Painted WoodPainter::Refresh(Entry& e, WoodLook look, float pixelsPerUnit) {
    if (e.painted.texture && look == e.look) return Refresh(e, pixelsPerUnit);
    e.look = std::move(look);
    // PpuBucket gives at least 1, so 0 forces a repaint with the new look.
    e.ppuBucket = 0;
    return Refresh(e, pixelsPerUnit);
}

WoodPainter::Painted WoodPainter::Refresh(Entry& e, float pixelsPerUnit) {
    const int bucket = PpuBucket(pixelsPerUnit);
    if (e.painted.texture && e.ppuBucket == bucket) {
        // The generation counts for the whole atlas, so a bar on an unchanged page also looks its
        // place up once.
        if (e.painted.handle >= 0 && atlas && e.atlasGeneration != atlas->Generation())
            Locate(e, atlas->Region(e.painted.handle));  // its page grew
        return e.painted;
    }
    Drop(e.painted);
    e.ppuBucket = bucket;
    ++paints;
    Rect bounds;
    // If painting or the upload fails, the texture stays null and the next call tries again.
    if (SDL_Surface* s = Paint(e.look, static_cast<float>(bucket), bounds)) {
        AtlasRegion region;
        if (atlas && atlas->Add(s, region)) {
            e.painted.texture = region.texture;
            e.painted.handle = region.handle;
        } else {
            e.painted.texture = MakeTexture(renderer, s);
            if (e.painted.texture) SDL_SetTextureBlendMode(e.painted.texture, SDL_BLENDMODE_BLEND);
        }
        // Set before Locate, which reads it. A face 100 pixels wide makes a surface of 202 and a
        // share of about 0.495.
        e.faceShare = static_cast<float>((s->w - SIDE_GAP) / 2) / static_cast<float>(s->w);
        Locate(e, region);
        e.painted.bounds = bounds;
        e.painted.thickness = e.look.thickness;
        // The drawn quad stretches the face's pixels over the bounds.
        e.painted.core = OpaqueCore(s, (s->w - SIDE_GAP) / 2, bounds);
        SDL_FreeSurface(s);
    }
    return e.painted;
}

// The face is measured from the picture's left edge and the side from its right, which leaves the
// gap out. With a share of 0.495 and a picture from u 0.2 to 0.4, the face ends near 0.299 and the
// side starts near 0.301.
void WoodPainter::Locate(Entry& e, const AtlasRegion& region) {
    const UvRect& a = region.uv;
    const float half = e.faceShare, sideU0 = 1 - half;
    if (region.texture) e.painted.texture = region.texture;
    e.painted.face = UvRect{a.u0, a.v0, a.u0 + half * (a.u1 - a.u0), a.v1};
    e.painted.side = UvRect{a.u0 + sideU0 * (a.u1 - a.u0), a.v0, a.u1, a.v1};
    // Read after Add, which may itself have grown a page.
    if (atlas) e.atlasGeneration = atlas->Generation();
}

void WoodPainter::EndFrame() {
    ++frame;
    if (frame % 60 != 0) return;
    for (auto it = entries.begin(); it != entries.end();) {
        // With a sweep every 60 frames, an unused picture goes 121 to 180 frames after its last
        // use.
        if (frame - it->second.lastUsed > 120) {
            Drop(it->second.painted);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
