/*
 * Translates SDL events into calls on EventSystem and Screen, and into an action for the frame
 * loop. Handle is the single entry: pointer positions pass through ToScreen, and window and app
 * state changes pass through SetPaused. The state kept between events is what makes sequences
 * consistent: whether the left button is held, which pointer id each finger has, and the two
 * separate reasons for being paused.
 */
#include "engine_sdl/SdlInput.h"

#include <SDL.h>

#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"

namespace engine::sdl {

// With a 400 x 800 window on an 800 x 1600 drawable, the point (100, 200) becomes (200, 1200):
// both axes double, then y is counted from the bottom.
void SdlInput::ToScreen(float x, float y, float& sx, float& sy) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window) {
        SDL_GetWindowSize(window, &ww, &wh);
        // The renderer's output size comes first, since that is the space drawing uses; the
        // window's pixel size serves when it has no renderer.
        if (SDL_Renderer* r = SDL_GetRenderer(window))
            SDL_GetRendererOutputSize(r, &dw, &dh);
        else
            SDL_GetWindowSizeInPixels(window, &dw, &dh);
    }
    // High-DPI: the drawable has more pixels than the window has points.
    float kx = ww > 0 ? static_cast<float>(dw) / ww : 1, ky = wh > 0 ? static_cast<float>(dh) / wh : 1;
    sx = x * kx;
    sy = static_cast<float>(dh) - y * ky;
}

// Reports only real changes, so losing focus and then being minimised gives the loop one Pause,
// not two.
WindowAction SdlInput::SetPaused(bool value) {
    if (value == paused) return WindowAction::None;
    paused = value;
    return value ? WindowAction::Pause : WindowAction::Resume;
}

WindowAction SdlInput::Handle(const SDL_Event& e) {
    float x = 0, y = 0;
    switch (e.type) {
        case SDL_QUIT:
            return WindowAction::Quit;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                break;  // touch comes as fingers
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            mouseDown = true;
            EventSystem::PointerDown(MOUSE_POINTER, {x, y});
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so the engine sees drags but no
            // hovering.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
            EventSystem::PointerMove(MOUSE_POINTER, {x, y});
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was never passed on is dropped, which keeps every PointerUp
            // paired with a PointerDown.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
            ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), x, y);
            mouseDown = false;
            EventSystem::PointerUp(MOUSE_POINTER, {x, y});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0..1 of the window.
            int ww = 1, wh = 1;
            if (window) SDL_GetWindowSize(window, &ww, &wh);
            // ToScreen expects window points, so the 0..1 position is scaled by the window's size
            // first.
            ToScreen(e.tfinger.x * ww, e.tfinger.y * wh, x, y);
            auto it = fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // Ids count up while any finger stays down: with 1 and 2 held, lifting 1 and
                // touching again gives 3, so a live id is not handed out twice.
                if (it == fingers.end()) it = fingers.emplace(e.tfinger.fingerId, nextFinger++).first;
                EventSystem::PointerDown(it->second, {x, y});
            } else if (it != fingers.end()) {
                if (e.type == SDL_FINGERMOTION) {
                    EventSystem::PointerMove(it->second, {x, y});
                } else {
                    EventSystem::PointerUp(it->second, {x, y});
                    fingers.erase(it);
                }
            }
            // Numbering starts again from 1 once the last finger is up.
            if (fingers.empty()) nextFinger = 1;
            break;
        }
        case SDL_TEXTINPUT:
            EventSystem::TextInput(e.text.text);
            break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE:
                    EventSystem::KeyDown(Key::Backspace);
                    break;
                case SDLK_DELETE:
                    EventSystem::KeyDown(Key::Delete);
                    break;
                case SDLK_LEFT:
                    EventSystem::KeyDown(Key::Left);
                    break;
                case SDLK_RIGHT:
                    EventSystem::KeyDown(Key::Right);
                    break;
                case SDLK_HOME:
                    EventSystem::KeyDown(Key::Home);
                    break;
                case SDLK_END:
                    EventSystem::KeyDown(Key::End);
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    EventSystem::KeyDown(Key::Enter);
                    break;
                case SDLK_ESCAPE:
                    EventSystem::KeyDown(Key::Escape);
                    break;
                default:
                    break;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // The size is asked for in drawable pixels, as the event itself carries window
                // points. A zero size leaves the resolution as it was, though the loop still hears
                // Resized.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int dw = 0, dh = 0;
                    if (SDL_Renderer* r = window ? SDL_GetRenderer(window) : nullptr)
                        SDL_GetRendererOutputSize(r, &dw, &dh);
                    else if (window)
                        SDL_GetWindowSizeInPixels(window, &dw, &dh);
                    if (dw > 0 && dh > 0) Screen::SetResolution(dw, dh);
                    return WindowAction::Resized;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    unfocused = true;
                    return SetPaused(true);
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    unfocused = false;
                    // Focus alone does not resume a minimised window; the pause lasts until both
                    // reasons are gone.
                    return SetPaused(minimised);
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised = true;
                    return SetPaused(true);
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised = false;
                    // The counterpart of gaining focus: a window restored without focus stays
                    // paused until focus comes too.
                    return SetPaused(unfocused);
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Going to the background shares the flag with minimising, so either way back in
            // clears it.
            minimised = true;
            return SetPaused(true);
        case SDL_APP_DIDENTERFOREGROUND:
            minimised = false;
            return SetPaused(unfocused);
        default:
            break;
    }
    return WindowAction::None;
}

}  // namespace engine::sdl
