#pragma once
// The window and its 2D renderer. Accelerated (OpenGL, which may be Mesa's
// software rasteriser) where it can be had, SDL's software renderer
// otherwise; the offscreen video driver when there is no display.
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

struct WindowOptions {
    std::string title = "Screw Pin Puzzle";
    int width = 0;  // 0: a portrait size that fits the desktop
    int height = 0;
    bool offscreen = false;      // no display needed; for screenshots
    bool forceSoftware = false;  // skip the accelerated renderer
    bool visible = true;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False with `Error()` set when no window or renderer could be made.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return renderer != nullptr; }
    const std::string& Error() const { return error; }

    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    bool Accelerated() const { return accelerated; }
    // The drawable size in pixels (larger than the window size on high-DPI screens).
    void DrawableSize(int& w, int& h) const;

    // Saves what was last drawn (before Present) to a PNG file.
    bool SaveScreenshot(const std::string& pngPath) const;

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool accelerated = false;
    bool ownsVideo = false;
    std::string error;
};

// True when some display is reachable (X11 or Wayland).
bool HasDisplay();

}  // namespace engine::sdl
