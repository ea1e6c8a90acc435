/*
 * Draws a frame through one quad batch: world items under the main camera first, then the UI from
 * bottom to top. Each item becomes four screen corners plus a picture taken from the texture, text
 * or wood cache at the pixel size it is drawn at, so pictures are not stretched from a fixed
 * resolution. Corners run bottom-left, top-left, top-right, bottom-right throughout, in SDL pixels
 * with y down once ToSdl has converted them. Toasts and overlays measure the output and flush by
 * themselves, so they can follow a finished frame.
 */
#include "engine_sdl/Drawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawList.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMetrics.h"
#include "engine_sdl/Fonts.h"

namespace engine::sdl {

namespace {

SDL_Color SdlColor(const Color& c) {
    return ToSdlColor(c.r, c.g, c.b, c.a);
}

// Corners 0 and 3 span a quad's width and corners 0 and 1 its height, so this gives drawn sizes in
// pixels even for turned quads.
float Length(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Screen pixels per local unit along the matrix's x axis.
float AxisScale(const Matrix4x4& m) {
    // The length of the first column is unaffected by rotation: a scale of 2 turned by 90 degrees
    // has entries 0 and 2, which still gives 2. Callers use the result for heights as well, which
    // fits uniform scaling.
    return std::hypot(m.m[0][0], m.m[1][0]);
}

// Mirrored matrices fail as well as turned or skewed ones, since the whole-pixel text path
// rebuilds an upright quad and would lose the mirroring.
bool IsAxisAligned(const Matrix4x4& m) {
    return std::fabs(m.m[1][0]) < 1e-4f && std::fabs(m.m[0][1]) < 1e-4f && m.m[0][0] > 0 && m.m[1][1] > 0;
}

constexpr float BEVEL_STEP = 30;  // degrees

// The generation fills the high 32 bits and the slot the low ones, so an object that reuses a slot
// under a new generation gets a different id and not the wood picture cached for its predecessor.
uint64_t IdOf(const Object& o) {
    return (static_cast<uint64_t>(o.SlotGeneration()) << 32) | o.SlotIndex();
}

}  // namespace

Drawer::Drawer(SDL_Renderer* r, Fonts& fonts)
    : renderer(r), atlas(r), textures(r, &atlas), text(r, fonts), wood(r, &atlas), batch(r) {
    // Layout has to measure with the same fonts that draw, or line breaks and alignment would not
    // match the glyphs on screen.
    TextMetrics::SetMeasurer(std::make_shared<FontMeasurer>(fonts));
    if (auto json = LoadJson("sprites/nine-slice.json"); json && json->is_object()) {
        for (auto& [key, v] : json->items()) {
            // An entry is a list of left, bottom, right and top, in the units of the sprite's own
            // size. Entries of another shape are skipped, and without the file the table just
            // stays empty.
            if (!v.is_array() || v.size() != 4 || !v[0].is_number()) continue;
            slices[key] = SpriteBorder{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
        }
    }
}

Drawer::~Drawer() {
    // The measurer was built on this drawer's fonts, so it is uninstalled along with the drawer.
    TextMetrics::SetMeasurer(nullptr);
    if (spriteCache) spriteCache->Save();
    if (softDot) SDL_DestroyTexture(softDot);
}

void Drawer::UseSpriteCache(const std::string& path) {
    // The texture store holds a plain pointer to the cache, so it is detached before the
    // assignment below destroys the old one. The old cache is saved in between, while it still
    // exists.
    textures.UseCache(nullptr);
    if (spriteCache) spriteCache->Save();
    spriteCache = std::make_unique<SpriteCache>(path);
    textures.UseCache(spriteCache.get());
}

// `out` is left untouched when the key has no entry; callers rely on that to keep a zero border,
// which DrawSliced then draws as a plain picture.
bool Drawer::SpriteSlices(const std::string& key, SpriteBorder& out) const {
    auto it = slices.find(key);
    if (it == slices.end()) return false;
    out = it->second;
    return true;
}

void Drawer::DrawFrame() {
    atlas.DropRetired();  // the last frame, which may have drawn from them, is out
    SDL_GetRendererOutputSize(renderer, &targetW, &targetH);
    // Screen must have the real output size before the canvases update, because their layout and
    // the camera's projection are read in these pixels further down.
    if (targetW != Screen::Width() || targetH != Screen::Height()) Screen::SetResolution(targetW, targetH);
    // Layout is settled before UiDrawList::Collect reads corners and clips from it; the other way
    // round would draw the previous layout.
    Canvas::ForceUpdateCanvases();
    stats = {};
    batch.ResetCalls();
    batch.SetClip(nullptr);

    Camera* camera = Camera::Main();
    Color bg = camera ? camera->backgroundColor : Color::Black();
    batch.Clear(SDL_Color{SdlColor(bg).r, SdlColor(bg).g, SdlColor(bg).b, 255});
    UiDrawList::Collect(uiItems);
    // Under an opaque full-screen picture (home, the scene cover) nothing shows:
    // what lies there is neither drawn nor loaded.
    const size_t cover = CoveringItem();
    if (camera && cover == NONE) DrawWorld(*camera);
    // Starting at the covering item skips everything below it in the UI too. Without a cover the
    // walk starts at 0.
    DrawUi(cover == NONE ? 0 : cover);
    // Queued quads are sent out before the calls are counted and before the caches end their
    // frame, since the quads still refer to cached textures.
    batch.Flush();
    batch.SetClip(nullptr);
    stats.calls = batch.Calls();
    text.EndFrame();
    wood.EndFrame();
    textures.EndFrame();
}

// Draws the world alone, on the caller's clear colour: canvases are not updated, no UI is
// collected, and so no covering picture can suppress the world.
void Drawer::DrawWorldFrame(SDL_Color clear) {
    atlas.DropRetired();
    SDL_GetRendererOutputSize(renderer, &targetW, &targetH);
    if (targetW != Screen::Width() || targetH != Screen::Height()) Screen::SetResolution(targetW, targetH);
    stats = {};
    batch.ResetCalls();
    batch.SetClip(nullptr);
    batch.Clear(clear);
    if (Camera* camera = Camera::Main()) DrawWorld(*camera);
    batch.Flush();
    stats.calls = batch.Calls();
    text.EndFrame();
    wood.EndFrame();
}

// ---- world ----

void Drawer::DrawWorld(const Camera& camera) {
    // The list decides the order, and an item is drawn as the first of sprite, particles or text
    // that is set.
    for (const WorldDrawItem& item : WorldDrawList::Collect()) {
        ++stats.worldItems;
        if (item.sprite)
            DrawSprite(*item.sprite, camera);
        else if (item.particles)
            DrawParticles(*item.particles, camera);
        else if (item.text)
            DrawWorldText(*item.text, camera);
    }
}

void Drawer::DrawSprite(const SpriteRenderer& sr, const Camera& camera) {
    if (sr.material && sr.material->shader == WOOD_SHADER) {
        DrawWoodSprite(sr, camera);
        return;
    }
    Vector3 world[4];
    sr.WorldCorners(world);
    QuadCorners q;
    for (int i = 0; i < 4; ++i)
        q.p[i] = ToSdl(camera.WorldToScreenPoint(world[i]));
    float w = Length(q.p[0], q.p[3]), h = Length(q.p[0], q.p[1]);
    // Both sides must be under half a pixel, so a long sprite thinner than that is still drawn.
    if (w < 0.5f && h < 0.5f) return;
    SDL_Color color = SdlColor(sr.color);
    // An empty key means a flat quad in the sprite's colour, with no texture to look up.
    if (sr.sprite.empty()) {
        batch.Quad(nullptr, q, {}, color);
        return;
    }
    if (sr.drawMode == SpriteRenderer::DrawMode::Sliced) {
        // Borders are world units; pixels per unit from the drawn size.
        float ppu = sr.size.x != 0 ? w / std::fabs(sr.size.x) : 0;
        SpriteBorder b = sr.border;
        // A border set on the renderer wins and is in world units. Otherwise the table's border
        // applies, in the picture's own units, scaled by drawn height over natural height: a
        // picture 64 high drawn 128 pixels high has s = 2, so a border of 16 becomes 32 pixels.
        if (b.IsZero() && SpriteSlices(sr.sprite, b)) {
            float vw = 0, vh = 0;
            textures.NaturalSize(sr.sprite, vw, vh);
            float s = vh > 0 ? h / vh : 1;  // view-box units at the sprite's height
            b = {b.left * s, b.bottom * s, b.right * s, b.top * s};
        } else {
            b = {b.left * ppu, b.bottom * ppu, b.right * ppu, b.top * ppu};
        }
        DrawSliced(sr.sprite, q, w, h, b, color, sr.flipX, sr.flipY);
        return;
    }
    DrawSimple(sr.sprite, q, w, h, {}, color, sr.flipX, sr.flipY);
}

void Drawer::DrawWoodSprite(const SpriteRenderer& sr, const Camera& camera) {
    // Both the source callback and its answer may be null; the painter then gets no outline.
    const Outline* outline = shapeSource ? shapeSource(sr.sprite) : nullptr;
    const Matrix4x4 m = sr.GetTransform()->LocalToWorldMatrix();
    const float scale = AxisScale(m);
    const float angle = std::atan2(m.m[1][0], m.m[0][0]) * 180.0f / static_cast<float>(M_PI);
    // Opacity is kept out of the tint and applied to the quads instead, so a fading bar keeps
    // asking for the same painted picture.
    const Color tint{sr.color.r, sr.color.g, sr.color.b, 1};
    const WoodPainter::Source source{sr.material.get(), sr.material->Revision(), sr.size, outline, tint};
    // The view is twice orthographicSize high. With 1920 pixels and a size of 5 that is 192 pixels
    // per world unit, times the object's scale for its local units.
    const float ppu = static_cast<float>(targetH) / (2 * camera.orthographicSize) * scale;
    WoodPainter::Painted p = wood.Get(
        IdOf(sr), source,
        [&] {
            WoodLook look = WoodLookFromMaterial(*sr.material, sr.size, outline);
            look.tint = tint;
            // The turn is snapped to 30 degree steps, so small rotations do not each need a new
            // look. Adding 360 before fmod keeps it in 0 to 360: 44 becomes 30, -40 becomes 330,
            // and -1 becomes 0.
            look.bevelTurn = std::fmod(std::round(angle / BEVEL_STEP) * BEVEL_STEP + 360.0f, 360.0f);
            return look;
        },
        ppu);
    if (!p.texture) return;
    const Rect& b = p.bounds;
    // The quad spans the painted bounds and not sr.size, because those are the bounds the picture
    // parts belong to.
    const Vector3 local[4] = {
        {b.x, b.y, 0}, {b.x, b.y + b.height, 0}, {b.x + b.width, b.y + b.height, 0}, {b.x + b.width, b.y, 0}};
    Vector3 world[4];
    for (int i = 0; i < 4; ++i)
        world[i] = m.MultiplyPoint(local[i]);
    // Shadow and side are the silhouette shifted straight down the screen, however the bar has turned.
    auto quadAt = [&](Vector2 shift) {
        // The shift is added after the matrix has been applied, so the bar's rotation cannot turn
        // it; only the scale is carried over by hand.
        QuadCorners q;
        for (int i = 0; i < 4; ++i)
            q.p[i] = ToSdl(camera.WorldToScreenPoint(world[i] + Vector3{shift.x * scale, shift.y * scale, 0}));
        return q;
    };
    const float alpha = std::clamp(sr.color.a, 0.0f, 1.0f);
    const SDL_Color faceColor = ToSdlColor(1, 1, 1, alpha);
    // Where an opaque face goes over its own copies it replaces them, so they
    // leave that part out: most of a bar's pixels, on a renderer that fills
    // every fragment. Copies on the software renderer stay whole.
    const bool cut = faceColor.a == 255 && !batch.UsesCopies();
    auto copy = [&](Vector2 shift, SDL_Color color) {
        // An empty part means nothing is left out. That is needed for a translucent face, through
        // which the copies beneath show.
        const QuadPart hidden = cut ? WoodCopyHidden(b, p.core, m, shift * scale, sr.flipX, sr.flipY) : QuadPart{};
        batch.QuadAround(p.texture, quadAt(shift), p.side, hidden, color, sr.flipX, sr.flipY);
    };
    // Back to front: shadow, side, then face. The copies may have a hole where the face goes, so
    // the face must follow at zero shift to fill it.
    copy(WoodShadowShift(p.thickness), ToSdlColor(0, 0, 0, alpha * WoodShadowAlpha()));
    copy(WoodSideShift(p.thickness), faceColor);
    batch.Quad(p.texture, quadAt({0, 0}), p.face, faceColor, sr.flipX, sr.flipY);
}

SDL_Texture* Drawer::SoftDot() {
    // Built on first use and kept until the destructor. A failed attempt leaves it null, so the
    // next call tries again.
    if (softDot) return softDot;
    const int n = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            // Distance is 0 at the centre and 1 at the edge of the square. The factor 3 keeps the
            // dot solid up to two thirds of the radius and fades it over the last third: a
            // distance of 0.8 gives alpha 0.6.
            float a = std::clamp((1 - std::sqrt(dx * dx + dy * dy)) * 3, 0.0f, 1.0f);
            // The pitch is in bytes and may exceed the row's pixels, so it is divided by 4 to step
            // in whole ARGB pixels. The colour stays white so that the particle's own colour tints
            // it.
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                (static_cast<uint32_t>(a * 255) << 24) | 0xffffffu;
        }
    softDot = MakeTexture(renderer, s);
    if (softDot) SDL_SetTextureBlendMode(softDot, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    return softDot;
}

void Drawer::DrawParticles(const ParticleSystem& ps, const Camera& camera) {
    const auto& list = ps.Particles();
    if (list.empty()) return;
    Matrix4x4 m = ps.GetTransform()->LocalToWorldMatrix();
    float ppu = static_cast<float>(targetH) / (2 * camera.orthographicSize);
    float biggest = 0;
    for (const auto& p : list)
        biggest = std::max(biggest, p.size);
    // One picture serves the whole system, sized for its biggest particle so that none is
    // magnified. At 192 pixels per unit a biggest size of 0.1 gives 19.2, so 20 pixels.
    int px = std::max(4, static_cast<int>(std::ceil(biggest * ppu)));
    AtlasRegion tex;
    if (ps.sprite.empty())
        tex.texture = SoftDot();
    else
        tex = textures.Get(ps.sprite, px, px);
    for (const auto& p : list) {
        // World-space particles already hold world positions; the others follow the emitter's
        // transform. Sizes are taken as world units either way.
        Vector3 w = ps.simulateInWorldSpace ? p.position : m.MultiplyPoint(p.position);
        SDL_FPoint c = ToSdl(camera.WorldToScreenPoint(w));
        float r = p.size * ppu / 2;
        // A radius under a quarter pixel is a dot narrower than half a pixel, not worth a quad.
        if (r < 0.25f) continue;
        QuadCorners q{{{c.x - r, c.y + r}, {c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}}};
        batch.Quad(tex.texture, q, tex.uv, SdlColor(p.color));
    }
}

void Drawer::DrawWorldText(const WorldText& wt, const Camera& camera) {
    if (wt.text.empty() || wt.fontSize <= 0) return;
    Matrix4x4 m = wt.GetTransform()->LocalToWorldMatrix();
    const float scale = AxisScale(m);
    const float ppu = static_cast<float>(targetH) / (2 * camera.orthographicSize) * scale;  // pixels per local unit
    // Glyphs are rasterised at the exact pixel height drawn: a font size of 0.25 at 192 pixels per
    // unit is 48 pixels. Text that rounds to 0 is dropped.
    const int px = static_cast<int>(std::lround(wt.fontSize * ppu));
    if (px < 1) return;
    const TextCache::Line& l = text.Get(wt.text, px, wt.bold);
    if (!l.texture) return;
    // The texture's pixel size is converted back to local units, so that the turned path can send
    // its corners through the matrix and land at the same size.
    const float hw = l.width / ppu / 2, hh = l.height / ppu / 2;  // local units
    QuadCorners q;
    if (IsAxisAligned(m)) {
        // Whole pixels keep hinted glyphs crisp.
        SDL_FPoint c = ToSdl(camera.WorldToScreenPoint(m.MultiplyPoint({0, 0, 0})));
        float x = std::round(c.x - l.width / 2.0f), y = std::round(c.y - l.height / 2.0f);
        float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
        q = {{{x, y + h}, {x, y}, {x + w, y}, {x + w, y + h}}};
    } else {
        const Vector3 c[4] = {{-hw, -hh, 0}, {-hw, hh, 0}, {hw, hh, 0}, {hw, -hh, 0}};
        for (int i = 0; i < 4; ++i)
            q.p[i] = ToSdl(camera.WorldToScreenPoint(m.MultiplyPoint(c[i])));
    }
    batch.Quad(l.texture, q, {}, SdlColor(wt.color));
}

// ---- shared sprite paths ----

void Drawer::DrawSimple(const std::string& key, const QuadCorners& q, float w, float h, const UvRect& uv,
                        SDL_Color color, bool flipX, bool flipY) {
    // Rasterised at the size drawn (whole sprite; a partial uv still needs the whole picture's resolution).
    float fw = std::max(uv.u1 - uv.u0, 0.01f), fh = std::max(uv.v1 - uv.v0, 0.01f);
    // A quad 50 pixels wide that shows half the picture needs the whole at 100. The 0.01 floor
    // above avoids dividing by zero and limits the enlargement to 100 times before the clamp.
    int tw = static_cast<int>(std::ceil(w / fw)), th = static_cast<int>(std::ceil(h / fh));
    AtlasRegion tex = textures.Get(key, std::clamp(tw, 1, 4096), std::clamp(th, 1, 4096));
    const UvRect& a = tex.uv;
    // The picture may be only a region of an atlas, so the wanted part is mapped into it: u from
    // 0.5 within a region from 0.25 to 0.5 becomes 0.375.
    const float aw = a.u1 - a.u0, ah = a.v1 - a.v0;
    batch.Quad(tex.texture, q, UvRect{a.u0 + uv.u0 * aw, a.v0 + uv.v0 * ah, a.u0 + uv.u1 * aw, a.v0 + uv.v1 * ah},
               color, flipX, flipY);
}

void Drawer::DrawSliced(const std::string& key, const QuadCorners& q, float w, float h, SpriteBorder dst,
                        SDL_Color color, bool flipX, bool flipY) {
    SpriteBorder src;
    float vw = 0, vh = 0;
    bool known = textures.NaturalSize(key, vw, vh);
    // Slicing needs the natural size, the source borders and some drawn border; when one is
    // lacking, the picture is stretched whole.
    if (!known || !SpriteSlices(key, src) || src.IsZero() || dst.IsZero()) {
        DrawSimple(key, q, w, h, {}, color, flipX, flipY);
        return;
    }
    // Rasterise at the scale that makes the sprite's borders as wide as the drawn ones.
    float sum = 0;
    // The scale is the mean of drawn over source border, counting just the sides where both are
    // positive. Source borders of 20 drawn at 40 give 2, so a picture 100 wide is rasterised at
    // 200 and its corners are shown about one to one.
    int n = 0;
    for (auto [s, d] :
         {std::pair{src.left, dst.left}, {src.bottom, dst.bottom}, {src.right, dst.right}, {src.top, dst.top}})
        if (s > 0 && d > 0) sum += d / s, ++n;
    float scale = n ? sum / n : 1;
    int tw = std::clamp(static_cast<int>(std::ceil(vw * scale)), 1, 4096);
    int th = std::clamp(static_cast<int>(std::ceil(vh * scale)), 1, 4096);
    AtlasRegion tex = textures.Get(key, tw, th);
    // A placeholder has no borders matching the key's, so it is stretched over the quad without
    // slicing.
    if (textures.IsPlaceholder(tex.texture)) {
        batch.Quad(tex.texture, q, {}, color, flipX, flipY);
        return;
    }
    // Edges are fractions: of the picture's natural size for the texture, of the drawn size for
    // the quad. The floor of 1e-3 keeps a collapsed quad from dividing by zero.
    SliceEdges uvE{src.left / vw, src.bottom / vh, src.right / vw, src.top / vh};
    SliceEdges qE{dst.left / std::max(w, 1e-3f), dst.bottom / std::max(h, 1e-3f), dst.right / std::max(w, 1e-3f),
                  dst.top / std::max(h, 1e-3f)};
    batch.NineSlice(tex.texture, q, uvE, qE, color, flipX, flipY, tex.uv);
}

// ---- UI ----

size_t Drawer::CoveringItem() {
    const float w = static_cast<float>(targetW), h = static_cast<float>(targetH);
    // Walks from the top down, so the first match is the topmost cover and leaves the least to
    // draw. Returning NONE means that everything has to be drawn.
    for (size_t i = uiItems.size(); i-- > 0;) {
        const UiDrawItem& item = uiItems[i];
        if (item.node.kind != UiNode::Kind::Image || !item.node.image) continue;
        const Image& img = *item.node.image;
        // A filled image may show just a part of its rectangle, and one with alpha below 1 lets
        // the layers beneath through.
        if (img.type == Image::Type::Filled || item.color.a < 1) continue;
        // Whole pixels' centres inside the quad, with the quad straight on the screen.
        const Vector3* c = item.corners;
        const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        const bool straight = std::fabs(c[0].x - c[1].x) < 0.01f && std::fabs(c[1].y - c[2].y) < 0.01f &&
                              std::fabs(c[2].x - c[3].x) < 0.01f && std::fabs(c[3].y - c[0].y) < 0.01f;
        // The first pixel's centre lies at 0.5 and the last at w - 0.5, so edges that reach these
        // still cover every pixel despite rounding in the layout.
        if (!straight || x0 > 0.5f || y0 > 0.5f || x1 < w - 0.5f || y1 < h - 0.5f) continue;
        if (item.node.clipped) {
            const Rect& r = item.node.clip;
            // A mask that cuts off any strip of the screen would leave that strip unpainted, so
            // the clip has to contain the full target.
            if (r.x > 0 || r.y > 0 || r.x + r.width < w || r.y + r.height < h) continue;
        }
        if (img.sprite.empty()) return i;
        // With a sprite, just the simple type qualifies, as its picture is stretched whole and can
        // be tested for opacity as a whole. A flat colour has passed already.
        if (img.type != Image::Type::Simple) continue;
        // The same picture DrawSimple takes, so asking costs nothing more.
        const int tw = std::clamp(static_cast<int>(std::ceil(x1 - x0)), 1, 4096);
        const int th = std::clamp(static_cast<int>(std::ceil(y1 - y0)), 1, 4096);
        if (textures.Get(img.sprite, tw, th).opaque) return i;
    }
    return NONE;
}

void Drawer::DrawUi(size_t from) {
    for (size_t i = from; i < uiItems.size(); ++i) {
        const UiDrawItem& item = uiItems[i];
        ++stats.uiItems;
        if (item.node.clipped) {
            const Rect& c = item.node.clip;
            // Clips have y up and SDL has y down, so the clip's top edge gives the smaller y: on a
            // target 1920 high, y 100 with height 200 becomes 1620 to 1820. Rounding outwards
            // keeps partly covered edge pixels.
            int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.x + c.width));
            int y0 = static_cast<int>(std::floor(targetH - (c.y + c.height)));
            int y1 = static_cast<int>(std::ceil(targetH - c.y));
            SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
            if (r.w == 0 || r.h == 0) continue;  // clipped away entirely
            batch.SetClip(&r);
        } else {
            // The clip persists in the batch, so an unclipped item has to clear what the one
            // before it set.
            batch.SetClip(nullptr);
        }
        switch (item.node.kind) {
            case UiNode::Kind::Image:
                DrawImage(item);
                break;
            case UiNode::Kind::Label:
                DrawLabel(item);
                break;
            case UiNode::Kind::Caret: {
                QuadCorners q;
                for (int i = 0; i < 4; ++i)
                    q.p[i] = ToSdl(item.corners[i]);
                batch.Quad(nullptr, q, {}, SdlColor(item.color));
                break;
            }
            case UiNode::Kind::Other:
                break;
        }
    }
    batch.SetClip(nullptr);
}

void Drawer::DrawImage(const UiDrawItem& item) {
    const Image& img = *item.node.image;
    SDL_Color color = SdlColor(item.color);
    if (color.a == 0) return;
    const Matrix4x4& m = item.node.world;
    const float scale = AxisScale(m);
    auto quadOf = [&](const Rect& r, QuadCorners& q) {
        const Vector3 c[4] = {
            {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
        for (int i = 0; i < 4; ++i)
            q.p[i] = ToSdl(m.MultiplyPoint(c[i]));
    };
    SpriteBorder border = img.border;
    // The image's own border takes precedence; the lookup fills it in when it is zero, and a
    // failed lookup leaves it zero.
    if (border.IsZero()) SpriteSlices(img.sprite, border);  // the sprite's own borders, in reference units
    SpriteBorder px{border.left * scale, border.bottom * scale, border.right * scale, border.top * scale};

    QuadCorners q;
    if (img.type == Image::Type::Filled) {
        Image::FillGeometry g = img.ComputeFill();
        // ComputeFill says when nothing is showing. Otherwise its rectangle is in the graphic's
        // local space and goes through the world matrix, as item.corners describe the full
        // rectangle and not the filled part.
        if (!g.visible) return;
        quadOf(g.rect, q);
        float w = g.rect.width * scale, h = g.rect.height * AxisScale(m);
        if (img.sprite.empty()) {
            batch.Quad(nullptr, q, {}, color);
        } else if (img.fillKeepsBorders) {
            // The shrunken rectangle is sliced afresh, so a bar's rounded ends keep their shape at
            // each fill level. The other branch cuts the picture off at the fill edge.
            DrawSliced(img.sprite, q, w, h, px, color);
        } else {
            // The fill's uv runs with y up; texture v runs down.
            UvRect uv{g.uv.x, 1 - (g.uv.y + g.uv.height), g.uv.x + g.uv.width, 1 - g.uv.y};
            DrawSimple(img.sprite, q, w, h, uv, color);
        }
        return;
    }
    for (int i = 0; i < 4; ++i)
        q.p[i] = ToSdl(item.corners[i]);
    float w = Length(q.p[0], q.p[3]), h = Length(q.p[0], q.p[1]);
    if (img.sprite.empty())
        batch.Quad(nullptr, q, {}, color);
    else if (img.type == Image::Type::Sliced)
        DrawSliced(img.sprite, q, w, h, px, color);
    else
        DrawSimple(img.sprite, q, w, h, {}, color);
}

void Drawer::DrawLabel(const UiDrawItem& item) {
    const Label& label = *item.node.label;
    const std::vector<TextRun>& runs = label.Runs();
    if (runs.empty()) return;
    const Matrix4x4& m = item.node.world;
    const float scale = AxisScale(m);
    if (scale <= 0) return;
    const bool aligned = IsAxisAligned(m);
    // The runs bring their own colours, so the group alpha is multiplied in below for each segment
    // and item.color is not used here.
    const float groupAlpha = item.node.alpha;

    // Segments keep pointers into the text cache while later text.Get calls run, so cached lines
    // must stay in place until this label has been drawn.
    struct Segment {
        const TextCache::Line* line;
        Color color;
        float width, height;  // local units
    };
    struct DrawnLine {
        std::vector<Segment> segments;
        float width = 0, size = 0;
    };
    const Rect& r = item.node.rect;
    // Line breaking happens in local units against the node's rectangle; just the rasterising
    // below works in pixels.
    const TextLayoutResult& laid = label.Layout({r.width, r.height});
    std::vector<DrawnLine> lines;
    float total = 0;
    for (const TextLine& tl : laid.lines) {
        DrawnLine& dl = lines.emplace_back();
        dl.size = tl.size;
        total += tl.size * TextMetrics::LINE_SPACING;
        for (const TextRun& run : tl.segments) {
            // A run of size 20 at scale 1.5 is rasterised at 30 pixels, and the measured size is
            // divided by 1.5 again. Alignment thus uses the real glyph widths, in local units.
            int pxSize = std::max(1, static_cast<int>(std::lround(run.size * scale)));
            const TextCache::Line& l = text.Get(run.text, pxSize, run.bold);
            Segment s{&l, run.color, l.width / scale, l.height / scale};
            dl.segments.push_back(s);
            dl.width += s.width;
        }
    }
    // `top` is the upper edge of the next line, with y up. For a rectangle from 0 to 100 and 40
    // units of text, it starts at 100 for top, 70 for middle and 40 for bottom alignment.
    float top = r.y + r.height;
    if (label.alignV == Label::VerticalAlign::Middle)
        top = r.y + r.height / 2 + total / 2;
    else if (label.alignV == Label::VerticalAlign::Bottom)
        top = r.y + total;

    const float outline = label.outlineWidth * scale;  // pixels
    for (const DrawnLine& l : lines) {
        // Line height follows the layout's font size and not the texture height, so it adds up to
        // the `total` used for the vertical alignment.
        const float lineH = l.size * TextMetrics::LINE_SPACING;
        float x = r.x;
        if (label.alignH == Label::HorizontalAlign::Center)
            x = r.x + (r.width - l.width) / 2;
        else if (label.alignH == Label::HorizontalAlign::Right)
            x = r.x + r.width - l.width;
        float tallest = 0;
        for (const Segment& s : l.segments)
            tallest = std::max(tallest, s.height);
        // Segments share a bottom, so mixed sizes sit on (about) one baseline.
        const float bottom = top - lineH + (lineH - tallest) / 2;
        for (const Segment& s : l.segments) {
            // A segment without a texture draws nothing but still advances x by its width.
            if (s.line->texture) {
                QuadCorners q;
                if (aligned) {
                    // Whole pixels keep hinted glyphs crisp.
                    SDL_FPoint tl = ToSdl(m.MultiplyPoint({x, bottom + s.height, 0}));
                    float px = std::round(tl.x), py = std::round(tl.y);
                    float w = static_cast<float>(s.line->width), h = static_cast<float>(s.line->height);
                    q = {{{px, py + h}, {px, py}, {px + w, py}, {px + w, py + h}}};
                } else {
                    const Vector3 c[4] = {{x, bottom, 0},
                                          {x, bottom + s.height, 0},
                                          {x + s.width, bottom + s.height, 0},
                                          {x + s.width, bottom, 0}};
                    for (int i = 0; i < 4; ++i)
                        q.p[i] = ToSdl(m.MultiplyPoint(c[i]));
                }
                if (outline > 0.25f) {
                    Color oc = label.outlineColor;
                    SDL_Color o = ToSdlColor(oc.r, oc.g, oc.b, oc.a * s.color.a * groupAlpha);
                    // The outline is eight copies of the glyphs, 45 degrees apart, drawn before
                    // the text so that it lies on top. Offsets are whole pixels to keep the copies
                    // crisp: with an outline of 2 the straight ones move 2 and the diagonals 1.41,
                    // so 1.
                    for (int k = 0; k < 8; ++k) {
                        float a = static_cast<float>(M_PI) * k / 4;
                        float dx = std::round(std::cos(a) * outline), dy = std::round(std::sin(a) * outline);
                        QuadCorners oq = q;
                        for (auto& p : oq.p)
                            p.x += dx, p.y += dy;
                        batch.Quad(s.line->texture, oq, {}, o);
                    }
                }
                batch.Quad(s.line->texture, q, {}, ToSdlColor(s.color.r, s.color.g, s.color.b, s.color.a * groupAlpha));
            }
            x += s.width;
        }
        // Moves down one line, which is towards smaller y in local space.
        top -= lineH;
    }
}

// ---- toast ----

void Drawer::DrawToast(const std::string& message, float alpha) {
    if (message.empty() || alpha <= 0) return;
    // A toast can be drawn without a frame before it, so the target size is read again here.
    SDL_GetRendererOutputSize(renderer, &targetW, &targetH);
    // Like a canvas matching width and height halfway, so it reads in a landscape window too.
    const float s = std::sqrt((targetW / 1080.0f) * (targetH / 1920.0f));
    // The scale is 1 at 1080 by 1920 and also at 1920 by 1080, where 1.78 * 0.5625 is 1. Text is
    // then 40 pixels high, and never below 8 in small windows.
    const TextCache::Line& l = text.Get(message, std::max(8, static_cast<int>(std::lround(40 * s))), false);
    // The box leaves 48 scaled pixels on each side of the text until it reaches 92 percent of the
    // target width.
    float w = std::min(l.width + 96 * s, targetW * 0.92f), h = l.height + 56 * s;
    float cx = targetW / 2.0f, cy = targetH - 260 * s;
    QuadCorners q{
        {{cx - w / 2, cy + h / 2}, {cx - w / 2, cy - h / 2}, {cx + w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}}};
    SpriteBorder b{36 * s, 36 * s, 36 * s, 36 * s};
    batch.SetClip(nullptr);
    DrawSliced("ui/toast", q, w, h, b, ToSdlColor(1, 1, 1, alpha));
    if (l.texture) {
        // Once the box is capped, the text may fill it up to 24 scaled pixels from each side. On a
        // target 1080 wide at scale 1 the box stops at 993.6 and the text at 945.6.
        float tw = std::min(static_cast<float>(l.width), w - 48 * s);
        float x = std::round(cx - tw / 2), y = std::round(cy - l.height / 2.0f);
        QuadCorners t{{{x, y + l.height}, {x, y}, {x + tw, y}, {x + tw, y + l.height}}};
        UvRect uv{0, 0, tw / std::max(1, l.width), 1};  // a toast too long for the screen is cut, not squeezed
        batch.Quad(l.texture, t, uv, ToSdlColor(1, 1, 1, alpha));
    }
    batch.Flush();
}

// Also refreshes targetW and targetH, so overlay calls need no frame before them. The geometric
// mean treats both orientations alike.
float Drawer::OverlayScale() {
    SDL_GetRendererOutputSize(renderer, &targetW, &targetH);
    return std::sqrt((targetW / 1080.0f) * (targetH / 1920.0f));
}

SDL_Point Drawer::OverlaySize() {
    SDL_GetRendererOutputSize(renderer, &targetW, &targetH);
    return SDL_Point{targetW, targetH};
}

namespace {
QuadCorners Corners(const SDL_FRect& r) {
    return QuadCorners{{{r.x, r.y + r.h}, {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}}};
}
}  // namespace

// Rectangles are in output pixels with y down. The clip is reset first because a clip left in the
// batch would cut the overlay.
void Drawer::DrawOverlayRect(const SDL_FRect& rect, SDL_Color color) {
    batch.SetClip(nullptr);
    batch.Quad(nullptr, Corners(rect), UvRect{}, color);
    batch.Flush();
}

void Drawer::DrawOverlaySprite(const std::string& key, const SDL_FRect& rect, SDL_Color color) {
    const float s = OverlayScale();
    batch.SetClip(nullptr);
    SpriteBorder b;
    // Borders follow the overlay scale until they no longer fit: 40 on each side in a rectangle 60
    // wide gives k = 0.75 and 30 each, so the corners meet but do not overlap. The floor of 1
    // guards against borders that add up to zero.
    if (SpriteSlices(key, b)) {
        // Borders no larger than half the rectangle, so small overlays stay whole.
        float k = std::min({s, rect.w / std::max(1.0f, b.left + b.right), rect.h / std::max(1.0f, b.top + b.bottom)});
        DrawSliced(key, Corners(rect), rect.w, rect.h, SpriteBorder{b.left * k, b.bottom * k, b.right * k, b.top * k},
                   color);
    } else {
        DrawSimple(key, Corners(rect), rect.w, rect.h, UvRect{}, color);
    }
    batch.Flush();
}

// (cx, cy) is the centre of the visible text. A line wider than maxWidth is cut at its right end
// by the uv below: 800 of 1000 pixels shows u from 0 to 0.8 at unchanged glyph size.
void Drawer::DrawOverlayText(const std::string& line, float cx, float cy, int px, SDL_Color color, float maxWidth) {
    if (line.empty()) return;
    const TextCache::Line& l = text.Get(line, std::max(8, px), false);
    if (!l.texture) return;
    float tw = std::min(static_cast<float>(l.width), maxWidth);
    float x = std::round(cx - tw / 2), y = std::round(cy - l.height / 2.0f);
    batch.SetClip(nullptr);
    batch.Quad(l.texture, QuadCorners{{{x, y + l.height}, {x, y}, {x + tw, y}, {x + tw, y + l.height}}},
               UvRect{0, 0, tw / std::max(1, l.width), 1}, color);
    batch.Flush();
}

}  // namespace engine::sdl
