#include "engine_sdl/TextureAtlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::sdl {

namespace {
// One pixel round each picture repeats its edge, so smooth scaling never
// mixes in a neighbour's pixels.
constexpr int PAD = 1;
}  // namespace

TextureAtlas::~TextureAtlas() {
    Clear();
}

void TextureAtlas::Clear() {
    for (Page& p : pages)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages.clear();
    slots.clear();
    freeSlots.clear();
    DropRetired();
    ++generation;
}

void TextureAtlas::DropRetired() {
    for (SDL_Texture* t : retired)
        SDL_DestroyTexture(t);
    retired.clear();
}

bool TextureAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    auto put = [&](Shelf& s) {
        x = s.x, y = s.y;
        s.x += w;
        return true;
    };
    // The lowest shelf it fits without wasting more than a third of the shelf's height.
    for (Shelf& s : page.shelves)
        if (s.height >= h && s.height <= h + h / 3 + 4 && s.x + w <= PAGE_SIDE) return put(s);
    if (page.top + h <= page.height) {
        page.shelves.push_back(Shelf{page.top, h, 0});
        page.top += h;
        return put(page.shelves.back());
    }
    // Before the page grows: the lowest shelf tall enough that has room.
    if (page.height < PAGE_SIDE) {
        Shelf* best = nullptr;
        for (Shelf& s : page.shelves)
            if (s.height >= h && s.x + w <= PAGE_SIDE && (!best || s.height < best->height)) best = &s;
        if (best) return put(*best);
    }
    return false;
}

bool TextureAtlas::Grow(Page& page) {
    // A render target, so the half it grows out of can be drawn into it. (The
    // half never is one: a texture that was a target may keep its memory past
    // its end, held by the renderer's framebuffer of its size.)
    SDL_Texture* bigger =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, PAGE_SIDE, PAGE_SIDE);
    if (!bigger) return false;
    NoteTextureMade();
    // What the frame being drawn has set on the renderer is put back.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    SDL_RenderGetClipRect(renderer, &clip);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    bool ok = SDL_SetRenderTarget(renderer, bigger) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        // Copied as it is: no blending, and none of the tint the last copy of a picture on it left set.
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(page.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(page.texture, 255);
        const SDL_Rect half{0, 0, PAGE_SIDE, page.height};
        ok = SDL_RenderCopy(renderer, page.texture, nullptr, &half) == 0;
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);  // this frame may still draw from it
    }
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetViewport(renderer, &viewport);
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    if (!ok) {
        SDL_DestroyTexture(bigger);
        return false;
    }
    SDL_SetTextureBlendMode(bigger, SDL_BLENDMODE_BLEND);
    retired.push_back(page.texture);
    page.texture = bigger;
    page.height = PAGE_SIDE;
    ++generation;
    return true;
}

bool TextureAtlas::Add(SDL_Surface* s, AtlasRegion& out) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w < 1 || s->h < 1) return false;
    if (s->w > MAX_SIDE || s->h > MAX_SIDE) return false;
    const int w = s->w + 2 * PAD, h = s->h + 2 * PAD;
    int pageIndex = -1, x = 0, y = 0;
    for (size_t i = 0; i < pages.size() && pageIndex < 0; ++i) {
        Page& page = pages[i];
        if (Place(page, w, h, x, y) || (page.height < PAGE_SIDE && Grow(page) && Place(page, w, h, x, y)))
            pageIndex = static_cast<int>(i);
    }
    if (pageIndex < 0) {
        if (static_cast<int>(pages.size()) >= MAX_PAGES) return false;
        Page page;
        if (h > page.height) page.height = PAGE_SIDE;  // made whole for a tall picture
        page.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_SIDE, page.height);
        if (!page.texture) return false;
        NoteTextureMade();
        SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
        pages.push_back(std::move(page));
        pageIndex = static_cast<int>(pages.size()) - 1;
        if (!Place(pages.back(), w, h, x, y)) return false;
    }
    Page& page = pages[pageIndex];

    std::vector<uint32_t> padded(static_cast<size_t>(w) * h);
    for (int py = 0; py < h; ++py) {
        const int sy = std::clamp(py - PAD, 0, s->h - 1);
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + sy * s->pitch);
        uint32_t* dst = padded.data() + static_cast<size_t>(py) * w;
        std::memcpy(dst + PAD, row, static_cast<size_t>(s->w) * 4);
        dst[0] = row[0];
        dst[w - 1] = row[s->w - 1];
    }
    SDL_Rect rect{x, y, w, h};
    if (SDL_UpdateTexture(page.texture, &rect, padded.data(), w * 4) != 0) return false;
    NoteTextureMade();  // pixels where a released picture was may show now

    int handle;
    if (!freeSlots.empty()) {
        handle = freeSlots.back();
        freeSlots.pop_back();
    } else {
        handle = static_cast<int>(slots.size());
        slots.emplace_back();
    }
    slots[handle] = Slot{pageIndex, x + PAD, y + PAD, s->w, s->h};
    ++page.live;
    out = Region(handle);
    return true;
}

AtlasRegion TextureAtlas::Region(int handle) const {
    if (handle < 0 || handle >= static_cast<int>(slots.size()) || slots[handle].page < 0) return {};
    const Slot& s = slots[handle];
    const Page& page = pages[s.page];
    const float w = PAGE_SIDE, h = static_cast<float>(page.height);
    AtlasRegion r;
    r.texture = page.texture;
    r.uv = UvRect{s.x / w, s.y / h, (s.x + s.w) / w, (s.y + s.h) / h};
    r.handle = handle;
    return r;
}

void TextureAtlas::Release(int handle) {
    if (handle < 0 || handle >= static_cast<int>(slots.size()) || slots[handle].page < 0) return;
    Page& page = pages[slots[handle].page];
    slots[handle].page = -1;
    freeSlots.push_back(handle);
    if (--page.live == 0) {
        page.shelves.clear();
        page.top = 0;
    }
}

}  // namespace engine::sdl
