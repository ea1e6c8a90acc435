/*
 * Opens, measures, captures and closes an SDL window with its renderer. Open starts video, then
 * makes the window and then the renderer, and on a failure after video has started it undoes the
 * earlier steps through Close. Close runs in reverse order, and both reopening and the destructor
 * go through it.
 */
#include "engine_sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/Log.h"

namespace engine::sdl {

// Looks only at the environment and does not try to connect; a variable set to an empty string
// counts as unset.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const WindowOptions& o) {
    Close();
    // SDL reads this hint while starting video, so it has to be set before SDL_InitSubSystem.
    if (o.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // Close gives the subsystems back only if this object started them, and only once.
    ownsVideo = true;
    int w = o.width, h = o.height;
    if (w <= 0 || h <= 0) {
        // Portrait 9:16 filling most of the desktop's height.
        SDL_Rect usable{0, 0, 1280, 800};
        if (!o.offscreen) SDL_GetDisplayUsableBounds(0, &usable);
        // A usable height of 1000 gives 506 x 900. At 528 the width would be 267, under the
        // minimum, so 540 x 960 is used instead.
        h = static_cast<int>(usable.h * 0.9);
        w = h * 9 / 16;
        if (o.offscreen || w < 270) {
            w = 540;
            h = 960;
        }
    }
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.visible && !o.offscreen ? 0 : SDL_WINDOW_HIDDEN);
    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        // The message is fetched before Close, whose own SDL calls could replace it.
        error = std::string("cannot create the window: ") + SDL_GetError();
        Close();
        return false;
    }
    if (!o.forceSoftware && !o.offscreen) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        accelerated = renderer != nullptr;
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info("renderer: {} ({})", info.name ? info.name : "?", accelerated ? "accelerated" : "software");
    return true;
}

void SdlWindow::Close() {
    // The renderer goes before the window it draws to. The pointers are cleared afterwards, so a
    // second call does nothing.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo = false;
}

void SdlWindow::DrawableSize(int& w, int& h) const {
    w = h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
}

bool SdlWindow::SaveScreenshot(const std::string& pngPath) const {
    if (!renderer) return false;
    int w = 0, h = 0;
    DrawableSize(w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    // Reads the current render target; the PNG is written only if that read worked.
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, pngPath.c_str()) == 0;
    if (!ok) Log::Error("screenshot to '{}' failed: {}", pngPath, SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine::sdl
