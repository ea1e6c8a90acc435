#pragma once
// The device's vibrator. Only a phone has one: a phone build installs it at
// start-up, and its presence is what "running on a phone" means to the game's
// vibration pulses. The desktop installs none, so pulses there are recorded by
// the game and not felt.
#include <memory>

namespace engine {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    // One pulse of `milliseconds` at the device's default strength.
    virtual void Vibrate(int milliseconds) = 0;
};

class Haptics {
public:
    // nullptr removes it (the desktop). Survives Runtime::Reset.
    static void SetVibrator(std::shared_ptr<IVibrator> vibrator);
    static IVibrator* Vibrator();
    static bool IsMobileDevice() { return Vibrator() != nullptr; }
};

}  // namespace engine
