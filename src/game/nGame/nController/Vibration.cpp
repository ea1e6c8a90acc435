/*
 * Turns each public pulse into a call with a name and a length to one private method, which checks
 * the saved switch, drives the vibrator if the device has one, and notes the pulse in a bounded
 * in-memory list. Pulses and ClearPulses work on that same list.
 */
#include "game/nGame/nController/Vibration.h"

#include "engine/Haptics.h"
#include "engine/Runtime.h"
#include "game/nGame/nData/PersistentData.h"
#include "lib/qvm/ButtonFeedback.h"

namespace nGame::nController {

namespace {
// The statics are made on first use, and the flag registers the reset hook once, so a runtime
// reset starts with an empty list.
std::vector<Vibration::Pulse>& Record() {
    static std::vector<Vibration::Pulse> record;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Runtime::RegisterResetHook("Vibration", [] { record.clear(); });
    }
    return record;
}
}  // namespace

void Vibration::Init() {
    // The vibrator itself is reached at each pulse: the phone build installs it before this runs.
    lib::qvm::ButtonFeedback::SetVibration([] { VibrateButton(); });
}

void Vibration::ScrewOutVibrate() {
    Vibrate("ScrewOutVibrate", SCREW_OUT_MS);
}
void Vibration::VibrateHomeIcon() {
    Vibrate("VibrateHomeIcon", HOME_ICON_MS);
}
void Vibration::VibrateButton() {
    Vibrate("VibrateButton", BUTTON_MS);
}
void Vibration::ScrewBlockVibrate() {
    Vibrate("ScrewBlockVibrate", SCREW_BLOCK_MS);
}

void Vibration::Vibrate(const char* name, int milliseconds) {
    if (!nData::PersistentData::Vibration().Value()) return;
    engine::IVibrator* vibrator = engine::Haptics::Vibrator();
    if (vibrator) vibrator->Vibrate(milliseconds);
    auto& record = Record();
    // With 64 entries held the oldest goes first, so the push ends at 64 again.
    if (record.size() >= RECORD_LIMIT) record.erase(record.begin());
    record.push_back({name, milliseconds, vibrator != nullptr});
}

const std::vector<Vibration::Pulse>& Vibration::Pulses() {
    return Record();
}

void Vibration::ClearPulses() {
    Record().clear();
}

}  // namespace nGame::nController
