/*
 * Keeps rendered text between frames. Get makes a line on first request and stamps it with the
 * current frame number; EndFrame advances that number and now and then destroys lines whose stamp
 * has grown old. FontMeasurer works apart from this, remembering widths at one reference size.
 */
#include "engine_sdl/TextCache.h"

#include <SDL.h>

#include <cmath>

#include "engine_sdl/Fonts.h"
#include "engine_sdl/GeometryBatch.h"

namespace engine::sdl {

TextCache::~TextCache() {
    Clear();
}

void TextCache::Clear() {
    for (auto& [k, line] : lines)
        if (line.texture) SDL_DestroyTexture(line.texture);
    lines.clear();
}

// The reference returned holds until EndFrame or Clear drops the line, as a map doesn't move its
// elements.
const TextCache::Line& TextCache::Get(const std::string& utf8, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    auto key = std::make_tuple(utf8, pixelSize, bold);
    auto it = lines.find(key);
    if (it == lines.end()) {
        Line line;
        if (SDL_Surface* s = fonts.RenderLine(utf8, pixelSize, bold, TextColor{})) {
            line.texture = MakeTexture(renderer, s);
            if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
            line.width = s->w;
            line.height = s->h;
            SDL_FreeSurface(s);
        } else {
            // Text without a surface still takes its measured room, and is kept so it isn't tried
            // again.
            auto [w, h] = fonts.MeasureLine(utf8, pixelSize, bold);
            line.width = w;
            line.height = h;
        }
        ++renders;
        it = lines.emplace(std::move(key), line).first;
    }
    it->second.lastUsed = frame;
    return it->second;
}

void TextCache::EndFrame(uint64_t keepFrames) {
    ++frame;
    // With 300 frames to keep, a line last used in frame 10 survives the sweep at 300 and goes at
    // 360.
    if (frame % 60 != 0) return;  // a sweep now and then is enough
    for (auto it = lines.begin(); it != lines.end();) {
        if (frame - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = lines.erase(it);
        } else {
            ++it;
        }
    }
}

float FontMeasurer::LineWidth(const std::string&, const std::string& text, float size, bool bold) const {
    // Measured at a fixed size and scaled: hinting makes small sizes a little
    // wider, so layout keeps a margin by measuring where glyphs are crisp.
    const int reference = 64;
    std::string key = text;
    // The weight joins the key but the size doesn't: a width of 320 at 64 gives 80 for size 16.
    key += bold ? '\1' : '\0';
    auto it = widths.find(key);
    if (it == widths.end()) {
        if (widths.size() > 4096) widths.clear();
        it = widths.emplace(std::move(key), static_cast<float>(fonts.MeasureLine(text, reference, bold).first)).first;
    }
    return it->second * size / reference;
}

}  // namespace engine::sdl
