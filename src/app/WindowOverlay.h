#pragma once
// What the window draws over the game itself: the simulated network's
// full-screen test ad and banner strip, the local store's purchase
// confirmation, and, for a single level played with --level (no popups
// there), its outcome as a banner with a Retry button. Clicks on them are
// theirs; the board below never sees them.
#include <SDL.h>

#include <string>

namespace engine::sdl {
class Drawer;
}
namespace nGame::nGameEvent {
struct EventLevelEnded;
}

namespace app {

class WindowOverlay {
public:
    explicit WindowOverlay(engine::sdl::Drawer& drawer) : drawer(drawer) {}
    ~WindowOverlay();
    WindowOverlay(const WindowOverlay&) = delete;
    WindowOverlay& operator=(const WindowOverlay&) = delete;

    // Learns the level's end from the board from now on; the banner, like a
    // popup, pauses play while it shows.
    void Watch();
    // "won", "lost" or empty while the level is on.
    const std::string& Outcome() const { return outcome; }
    // The level restarts: the banner goes, and its pause with it.
    void ClearOutcome();

    // A pointer event in window pixels: true when the overlay took it.
    bool Press(float x, float y);
    // True once after the banner's Retry was pressed.
    bool TakeRetry();
    // Mouse and touch events: true when the overlay took the event (the game must not see it).
    bool Handle(const SDL_Event& event, SDL_Window* window);

    void Draw();

    // Where each part stands now, in window pixels.
    struct Layout {
        SDL_FRect ad{}, adClose{}, strip{}, banner{}, retry{};
        SDL_FRect store{}, storeBuy{}, storeCancel{};
        bool hasAd = false, hasStrip = false, hasBanner = false, hasStore = false;
    };
    Layout Arrange();

private:
    engine::sdl::Drawer& drawer;
    std::string outcome;
    int loseReason = 0;
    bool retry = false;
    bool swallowUp = false;  // a press was taken: its release is too
    bool watching = false;
    bool paused = false;  // the banner holds one of the play controller's popup counts
    void OnLevelEnded(const nGame::nGameEvent::EventLevelEnded& e);
};

}  // namespace app
