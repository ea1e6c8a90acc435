#pragma once
// Rendered lines of text kept as white textures, keyed by (text, pixel size,
// weight), so a label that doesn't change is rasterised once; the drawer tints
// them with vertex colours. Lines unused for a while are let go.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/ui/TextMetrics.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class Fonts;

class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null for text that draws nothing
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, Fonts& fonts) : renderer(renderer), fonts(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    const Line& Get(const std::string& utf8, int pixelSize, bool bold);
    // Ends a frame: drops lines no frame has used for `keepFrames` frames.
    void EndFrame(uint64_t keepFrames = 300);
    void Clear();

    size_t Count() const { return lines.size(); }
    // Lines rasterised since the start (tests and benchmarks watch this).
    uint64_t Renders() const { return renders; }

private:
    SDL_Renderer* renderer;
    Fonts& fonts;
    std::map<std::tuple<std::string, int, bool>, Line> lines;
    uint64_t frame = 1;
    uint64_t renders = 0;
};

// Real font metrics for layout, so what is laid out headless-style matches
// what is drawn. Widths are remembered (layout asks often).
class FontMeasurer final : public ITextMeasurer {
public:
    explicit FontMeasurer(Fonts& fonts) : fonts(fonts) {}
    float LineWidth(const std::string& font, const std::string& text, float size, bool bold) const override;

private:
    Fonts& fonts;
    mutable std::unordered_map<std::string, float> widths;
};

}  // namespace engine::sdl
