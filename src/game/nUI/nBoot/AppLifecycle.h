#pragma once
// Turns what happens to the window into the game's pause, resume and quit:
// minimising (or the app going to the background, or the window being hidden)
// pauses, restoring resumes, closing quits. Losing the keyboard focus alone is
// no pause: a player who clicks another window still sees the game running.
// Each change reaches every live component once (the data handlers through
// their manager, in its fixed order).
namespace nUI::nBoot {

class AppLifecycle {
public:
    enum class Happening { Minimised, Restored, Hidden, Shown, Background, Foreground, FocusLost, FocusGained, Close };
    enum class Action { None, Pause, Resume, Quit };

    // What the happening does; Pause and Resume only on a real change, Quit once.
    Action Handle(Happening happening);
    bool Paused() const { return paused; }
    bool Quit() const { return quit; }

private:
    Action Update();
    bool minimised = false, hidden = false, background = false;
    bool paused = false, quit = false;
};

}  // namespace nUI::nBoot
