/*
 * Folds window events into three "away" flags and reports only changes of their combined state.
 */
#include "game/nUI/nBoot/AppLifecycle.h"

#include "engine/Runtime.h"

namespace nUI::nBoot {

AppLifecycle::Action AppLifecycle::Handle(Happening happening) {
    // After a close, later events are ignored. The flag is set before the quit message goes out,
    // so a nested call also stops here.
    if (quit) return Action::None;
    switch (happening) {
        case Happening::Minimised:
            minimised = true;
            break;
        case Happening::Restored:
            minimised = false;
            break;
        case Happening::Hidden:
            hidden = true;
            break;
        case Happening::Shown:
            hidden = false;
            break;
        case Happening::Background:
            background = true;
            break;
        case Happening::Foreground:
            background = false;
            break;
        case Happening::FocusLost:
        case Happening::FocusGained:
            return Action::None;
        case Happening::Close:
            quit = true;
            engine::Runtime::Get().SendApplicationQuit();
            return Action::Quit;
    }
    return Update();
}

AppLifecycle::Action AppLifecycle::Update() {
    const bool away = minimised || hidden || background;
    // Minimised, then hidden gives one Pause; restoring while still hidden gives None, and only
    // Shown brings Resume.
    if (away == paused) return Action::None;
    paused = away;
    engine::Runtime::Get().SendApplicationPause(paused);
    return paused ? Action::Pause : Action::Resume;
}

}  // namespace nUI::nBoot
