#pragma once
// What a library button does besides its action: the button sound and a short
// vibration pulse. The sound and the haptics belong to the game, which installs
// them here when its sound controller and its vibration start; until then a
// click is silent and still.
#include <functional>

namespace lib::qvm {

class ButtonFeedback {
public:
    static void SetSound(std::function<void()> playButtonSound);
    static void SetVibration(std::function<void()> vibrateButton);
    // Sound first, then the pulse.
    static void Play();
};

}  // namespace lib::qvm
