#pragma once
// Turns the window's SDL events into the engine's: mouse and touch become
// pointer events in screen pixels (origin bottom-left, y up, drawable pixels
// on high-DPI screens), typed text and editing keys go to the selected input
// field, and window events come back as what the frame loop must do.
#include <map>

union SDL_Event;
struct SDL_Window;

namespace engine::sdl {

enum class WindowAction { None, Quit, Resized, Pause, Resume };

class SdlInput {
public:
    // The mouse is pointer 0; each finger gets its own id from 1.
    static constexpr int MOUSE_POINTER = 0;

    explicit SdlInput(SDL_Window* window) : window(window) {}
    // Feeds one event to the EventSystem (or to the window's state) and says what it means for the loop.
    WindowAction Handle(const SDL_Event& event);
    bool Paused() const { return paused; }

private:
    // Window points (top-left, y down) to engine screen pixels.
    void ToScreen(float x, float y, float& sx, float& sy) const;
    WindowAction SetPaused(bool value);

    SDL_Window* window;
    bool mouseDown = false;
    bool paused = false;
    bool minimised = false, unfocused = false;
    std::map<long long, int> fingers;  // SDL finger id -> pointer id
    int nextFinger = 1;
};

}  // namespace engine::sdl
