/*
 * Keeps two process-wide callbacks in function-local statics and runs them on Play; an empty one
 * is skipped, and installing a new one replaces the old.
 */
#include "lib/qvm/ButtonFeedback.h"

namespace lib::qvm {

namespace {
std::function<void()>& Sound() {
    static std::function<void()> f;
    return f;
}
std::function<void()>& Pulse() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void ButtonFeedback::SetSound(std::function<void()> playButtonSound) {
    Sound() = std::move(playButtonSound);
}

void ButtonFeedback::SetVibration(std::function<void()> vibrateButton) {
    Pulse() = std::move(vibrateButton);
}

void ButtonFeedback::Play() {
    // auto copies the function, so a callback that installs a replacement does not destroy itself
    // while it runs.
    if (auto s = Sound()) s();
    if (auto p = Pulse()) p();
}

}  // namespace lib::qvm
