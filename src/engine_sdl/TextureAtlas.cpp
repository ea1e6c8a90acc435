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
}

bool TextureAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    // The lowest shelf it fits without wasting more than a third of the shelf's height.
    for (Shelf& s : page.shelves) {
        if (s.height < h || s.height > h + h / 3 + 4 || s.x + w > PAGE_SIDE) continue;
        x = s.x, y = s.y;
        s.x += w;
        return true;
    }
    if (page.top + h > PAGE_SIDE) return false;
    page.shelves.push_back(Shelf{page.top, h, w});
    x = 0, y = page.top;
    page.top += h;
    return true;
}

bool TextureAtlas::Add(SDL_Surface* s, AtlasRegion& out) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w < 1 || s->h < 1) return false;
    if (s->w > MAX_SIDE || s->h > MAX_SIDE) return false;
    const int w = s->w + 2 * PAD, h = s->h + 2 * PAD;
    int pageIndex = -1, x = 0, y = 0;
    for (size_t i = 0; i < pages.size() && pageIndex < 0; ++i)
        if (Place(pages[i], w, h, x, y)) pageIndex = static_cast<int>(i);
    if (pageIndex < 0) {
        if (static_cast<int>(pages.size()) >= MAX_PAGES) return false;
        Page page;
        page.texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PAGE_SIDE, PAGE_SIDE);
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
        slots[handle] = pageIndex;
    } else {
        handle = static_cast<int>(slots.size());
        slots.push_back(pageIndex);
    }
    ++page.live;
    const float side = PAGE_SIDE;
    out.texture = page.texture;
    out.uv = UvRect{(x + PAD) / side, (y + PAD) / side, (x + PAD + s->w) / side, (y + PAD + s->h) / side};
    out.handle = handle;
    return true;
}

void TextureAtlas::Release(int handle) {
    if (handle < 0 || handle >= static_cast<int>(slots.size()) || slots[handle] < 0) return;
    Page& page = pages[slots[handle]];
    slots[handle] = -1;
    freeSlots.push_back(handle);
    if (--page.live == 0) {
        page.shelves.clear();
        page.top = 0;
    }
}

}  // namespace engine::sdl
