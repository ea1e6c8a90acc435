/*
 * Turns a sprite key and a pixel size into a picture ready to draw. Get rounds the size up and
 * looks first among the pictures made so far, then in the sprite cache, and only then rasterises
 * through librsvg and cairo. The surface is copied to an atlas page or a texture of its own, and
 * the shared placeholder fills in when neither comes about. EndFrame counts its calls, so it
 * belongs once at the end of a frame.
 */
#include "engine_sdl/SvgTextures.h"

#include <SDL.h>
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine_sdl/GeometryBatch.h"

namespace engine::sdl {

namespace {
// Finds the largest power of two p not above v, then rounds v up to a multiple of p / 8. For 100,
// p is 64 and the step 8, giving 104; for 1000 the step is 64, giving 1024.
int Bucket(int v) {
    // Sizes grow in steps of 1/8 of a power of two so that a pulsing sprite doesn't re-rasterise every frame.
    if (v <= 8) return 8;
    int p = 1;
    while (p * 2 <= v)
        p *= 2;
    int step = std::max(1, p / 8);
    return (v + step - 1) / step * step;
}
}  // namespace

SDL_Surface* SurfaceFromCairo(cairo_surface_t* cs) {
    // Cairo may hold drawing back until a flush, so the pixels are read only after it.
    cairo_surface_flush(cs);
    int width = cairo_image_surface_get_width(cs), height = cairo_image_surface_get_height(cs);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    const unsigned char* src = cairo_image_surface_get_data(cs);
    int stride = cairo_image_surface_get_stride(cs);
    // Rows are found by stride and pitch separately, since either library may pad them; a failed
    // allocation skips the loop and null is returned.
    for (int y = 0; y < height && out; ++y) {
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src + y * stride);
        uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            // Cairo stores premultiplied alpha; SDL blends straight alpha.
            uint32_t p = s[x];
            uint32_t a = p >> 24;
            if (a == 0) {
                d[x] = 0;
                continue;
            }
            // Half-transparent red 0x80800000 has a = 128 and r = 128 * 255 / 128 = 255, so it
            // becomes 0x80ff0000. The caps keep a colour larger than its alpha from spilling into
            // the next channel.
            uint32_t r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a, b = (p & 0xff) * 255 / a;
            d[x] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
    }
    return out;
}

namespace {
// The view box wins over the width and height attributes; a side given by neither counts as 100.
void ViewBoxOf(RsvgHandle* h, double& width, double& height) {
    gboolean hasW, hasH, hasVb;
    RsvgLength w, hh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hh, &hasVb, &vb);
    if (hasVb) {
        width = vb.width;
        height = vb.height;
    } else {
        width = hasW ? w.length : 100;
        height = hasH ? hh.length : 100;
    }
}
}  // namespace

bool SvgSize(const std::string& path, double& width, double& height) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        if (err) g_error_free(err);
        return false;
    }
    ViewBoxOf(h, width, height);
    g_object_unref(h);
    return true;
}

SDL_Surface* RasteriseSvg(const std::string& path, int width, int height, std::string& error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &err);
    if (!h) {
        error = err ? err->message : "unreadable SVG";
        if (err) g_error_free(err);
        return nullptr;
    }
    cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(cs);
    // Stretch the view box over the whole surface: librsvg alone would keep the
    // aspect and leave empty margins when the size asked for is not the natural one.
    double vw = 0, vh = 0;
    ViewBoxOf(h, vw, vh);
    // An empty box would divide by zero below; taking the target size instead makes the scale 1.
    if (vw <= 0 || vh <= 0) vw = width, vh = height;
    cairo_scale(cr, width / vw, height / vh);
    RsvgRectangle viewport{0, 0, vw, vh};
    bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
    if (!ok) {
        error = err ? err->message : "SVG could not be drawn";
        if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    g_object_unref(h);
    SDL_Surface* out = ok ? SurfaceFromCairo(cs) : nullptr;
    cairo_surface_destroy(cs);
    return out;
}

SvgTextures::~SvgTextures() {
    Clear();
}

// Pictures on a page go back to the atlas, which owns their texture. The placeholder may stand in
// many entries, so the loop skips it and it is destroyed once afterwards. Renderer and atlas must
// still exist here, also when the destructor calls.
void SvgTextures::Clear() {
    for (auto& [k, r] : cache) {
        if (r.handle >= 0 && atlas)
            atlas->Release(r.handle);
        else if (r.texture != placeholder)
            SDL_DestroyTexture(r.texture);
    }
    cache.clear();
    if (placeholder) SDL_DestroyTexture(placeholder);
    placeholder = nullptr;
}

SDL_Texture* SvgTextures::Placeholder() {
    if (placeholder) return placeholder;
    // Magenta and black checks: impossible to mistake for real art.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                ((x / 4 + y / 4) % 2) ? 0xffff00ffu : 0xff202020u;
    placeholder = MakeTexture(renderer, s);
    SDL_FreeSurface(s);
    return placeholder;
}

bool SvgTextures::NaturalSize(const std::string& key, float& width, float& height) {
    auto it = naturalSizes.find(key);
    if (it == naturalSizes.end()) {
        double w = 0, h = 0;
        auto path = AssetRoot::Resolve("sprites/" + key + ".svg");
        // A failure is remembered too, as -128 for both sides: the sign marks it, and the absolute
        // values returned below give 128 x 128.
        if (!path || !SvgSize(*path, w, h) || w <= 0 || h <= 0) w = h = -128;  // negative: not found
        it = naturalSizes.emplace(key, std::make_pair(static_cast<float>(w), static_cast<float>(h))).first;
    }
    width = std::fabs(it->second.first);
    height = std::fabs(it->second.second);
    return it->second.first > 0;
}

// Only frames with unsaved pictures count, and Get sets the count back to 0 whenever it files
// another.
void SvgTextures::EndFrame() {
    // Two seconds with nothing new: what this screen needed is all in.
    if (spriteCache && spriteCache->Changed() && ++quietFrames >= 120) {
        spriteCache->Save();
        quietFrames = 0;
    }
}

AtlasRegion SvgTextures::Get(const std::string& key, int width, int height) {
    int bw = Bucket(std::max(1, width)), bh = Bucket(std::max(1, height));
    auto k = std::make_tuple(key, bw, bh);
    if (auto it = cache.find(k); it != cache.end()) {
        if (it->second.handle >= 0 && atlas) it->second = atlas->Region(it->second.handle);  // its page may have grown
        return it->second;
    }
    AtlasRegion region;
    auto path = AssetRoot::Resolve("sprites/" + key + ".svg");
    std::string error = "no such sprite";
    SDL_Surface* fromCache = nullptr;
    uint64_t stamp = 0;
    if (path && spriteCache) {
        auto st = stamps.find(key);
        // The stamp is read once per key, so a file edited during the run is not noticed; stamp 0
        // keeps the sprite out of the cache both ways.
        if (st == stamps.end()) st = stamps.emplace(key, SpriteCache::StampOf(*path)).first;
        stamp = st->second;
        if (stamp) fromCache = spriteCache->Take(key, bw, bh, stamp);
    }
    if (path) {
        SDL_Surface* s = fromCache;
        if (!s && (s = RasteriseSvg(*path, bw, bh, error))) {
            ++rasterised;
            if (spriteCache && stamp) {
                spriteCache->Put(key, stamp, s);
                quietFrames = 0;
            }
        }
        if (s) {
            // A picture with no transparent pixel (a background) is copied, not blended: half the work.
            bool opaque = true;
            for (int y = 0; y < s->h && opaque; ++y) {
                const uint32_t* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < s->w && opaque; ++x)
                    opaque = (row[x] >> 24) == 0xff;
            }
            // Opaque pictures get a texture of their own because pages are drawn blended; so does
            // a picture the atlas turns away, being too large or finding no room.
            if (opaque || !atlas || !atlas->Add(s, region)) {
                region = {};
                region.texture = MakeTexture(renderer, s);
                region.opaque = opaque && region.texture;
                if (region.texture)
                    SDL_SetTextureBlendMode(region.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            }
            SDL_FreeSurface(s);
        }
    }
    if (!region.texture) {
        if (reported.insert(key).second) Log::Warning("sprite '{}' shows a placeholder: {}", key, error);
        region = {};
        region.texture = Placeholder();
    }
    // A placeholder is kept too, so a broken sprite isn't tried again at this size until Clear.
    cache[k] = region;
    return region;
}

}  // namespace engine::sdl
