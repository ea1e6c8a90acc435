#pragma once
// The game's four vibration pulses. A pulse happens only while the saved
// Vibration switch is on, and is felt only on a phone (a device with a
// vibrator, engine::Haptics); elsewhere it is recorded and not felt. The last
// pulses are kept, felt or not, so tests and testers can see them.
#include <string>
#include <vector>

namespace nGame::nController {

class Vibration {
public:
    static constexpr int SCREW_OUT_MS = 20;
    static constexpr int HOME_ICON_MS = 10;
    static constexpr int BUTTON_MS = 10;
    static constexpr int SCREW_BLOCK_MS = 40;
    static constexpr size_t RECORD_LIMIT = 64;

    // At start-up (by the game's root object): library buttons pulse through us from now on.
    static void Init();

    static void ScrewOutVibrate();
    static void VibrateHomeIcon();
    static void VibrateButton();
    static void ScrewBlockVibrate();

    struct Pulse {
        std::string name;
        int milliseconds = 0;
        bool felt = false;
    };
    // The last RECORD_LIMIT pulses, oldest first.
    static const std::vector<Pulse>& Pulses();
    static void ClearPulses();

private:
    static void Vibrate(const char* name, int milliseconds);
};

}  // namespace nGame::nController
