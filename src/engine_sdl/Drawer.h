#pragma once
// Draws one frame of the presentation model: the world through the main
// camera (sprites simple or 9-slice, tinted and flipped; the bars' wood;
// particles) in sorting order, then the UI canvases bottom to top (images
// simple, 9-slice and filled; labels with their rich-text runs; masks as clip
// rectangles; canvas groups' alpha; input-field carets), and on request a
// toast over everything. It reads the model only; nothing here changes it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiWalk.h"
#include "engine_sdl/GeometryBatch.h"
#include "engine_sdl/SvgTextures.h"
#include "engine_sdl/TextCache.h"
#include "engine_sdl/TextureAtlas.h"
#include "engine_sdl/WoodPainter.h"

struct SDL_Renderer;

namespace engine {
class Camera;
class ParticleSystem;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace engine::sdl {

class Fonts;

class Drawer {
public:
    // Material shader name of sprites drawn as procedural wood.
    static constexpr const char* WOOD_SHADER = "Wood";

    // Installs the fonts' metrics for text layout; the destructor puts the estimate back.
    Drawer(SDL_Renderer* renderer, Fonts& fonts);
    ~Drawer();
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // Draws the world and the UI into the renderer's target (no present).
    void DrawFrame();
    // Only the main camera's world, on `clear` (transparent for level pictures).
    void DrawWorldFrame(SDL_Color clear);
    // For a window: from now on frames (with their overlays and toasts) are
    // kept until Submit, which hands one to SDL only when it differs from the
    // last one handed, so a still screen costs no drawing and no present.
    void SetSkipUnchanged(bool on) { batch.SetRecording(on); }
    // False when the frame is the one already shown; `force` after the window lost its pixels.
    bool Submit(bool force = false) { return batch.Submit(force); }
    // A short message near the bottom of the screen, over everything.
    void DrawToast(const std::string& text, float alpha = 1);

    // Overlays over the frame (banners, test ads), in window pixels from the
    // top-left corner, each drawn at once.
    // Pixels per unit of the 1080 x 1920 reference, as the toast scales.
    float OverlayScale();
    // The target's size in pixels.
    SDL_Point OverlaySize();
    void DrawOverlayRect(const SDL_FRect& rect, SDL_Color color);
    // A sprite stretched to the rectangle; 9-slice sprites keep their borders.
    void DrawOverlaySprite(const std::string& key, const SDL_FRect& rect, SDL_Color color = {255, 255, 255, 255});
    // One line centred on (cx, cy), `px` pixels tall, cut to `maxWidth` when longer.
    void DrawOverlayText(const std::string& line, float cx, float cy, int px, SDL_Color color, float maxWidth = 1e9f);

    // Where wood sprites get their outline from (by sprite key); without one,
    // or for an unknown key, a bar is a rounded bar of its sprite size.
    using ShapeSource = std::function<const Outline*(const std::string& spriteKey)>;
    void SetShapeSource(ShapeSource source) { shapeSource = std::move(source); }

    // Keeps rasterised sprites in the file at `path` (in the data folder) for
    // later starts; saved when a screen's sprites are all in, and at the end.
    void UseSpriteCache(const std::string& path);

    struct Stats {
        int worldItems = 0;
        int uiItems = 0;
        int calls = 0;  // geometry calls handed to SDL
    };
    const Stats& LastFrame() const { return stats; }
    SvgTextures& Textures() { return textures; }
    TextCache& Text() { return text; }
    WoodPainter& Wood() { return wood; }
    TextureAtlas& Atlas() { return atlas; }

    // A 9-slice sprite's borders in view-box units, from sprites/nine-slice.json.
    bool SpriteSlices(const std::string& key, SpriteBorder& out) const;

private:
    void DrawWorld(const Camera& camera);
    void DrawSprite(const SpriteRenderer& sprite, const Camera& camera);
    void DrawWoodSprite(const SpriteRenderer& sprite, const Camera& camera);
    void DrawParticles(const ParticleSystem& particles, const Camera& camera);
    void DrawWorldText(const WorldText& wt, const Camera& camera);
    static constexpr size_t NONE = static_cast<size_t>(-1);
    // The top-most UI item that hides everything drawn before it (an opaque
    // picture or colour over the whole target), NONE when the world shows.
    size_t CoveringItem();
    void DrawUi(size_t from);
    void DrawImage(const UiDrawItem& item);
    void DrawLabel(const UiDrawItem& item);
    // A sprite stretched to `q` keeping its borders (`dst` in pixels) whole.
    void DrawSliced(const std::string& key, const QuadCorners& q, float widthPx, float heightPx, SpriteBorder dst,
                    SDL_Color color, bool flipX = false, bool flipY = false);
    void DrawSimple(const std::string& key, const QuadCorners& q, float widthPx, float heightPx, const UvRect& uv,
                    SDL_Color color, bool flipX = false, bool flipY = false);
    SDL_FPoint ToSdl(Vector3 screen) const { return SDL_FPoint{screen.x, static_cast<float>(targetH) - screen.y}; }
    SDL_Texture* SoftDot();

    SDL_Renderer* renderer;
    std::unique_ptr<SpriteCache> spriteCache;  // outlives the textures that file into it
    TextureAtlas atlas;                        // before the caches that place pictures on it
    SvgTextures textures;
    TextCache text;
    WoodPainter wood;
    GeometryBatch batch;
    ShapeSource shapeSource;
    std::map<std::string, SpriteBorder> slices;
    std::vector<UiDrawItem> uiItems;
    SDL_Texture* softDot = nullptr;
    int targetW = 0, targetH = 0;
    Stats stats;
};

}  // namespace engine::sdl
