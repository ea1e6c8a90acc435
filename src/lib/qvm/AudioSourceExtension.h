#pragma once
// A volume ramp on the wall clock: steps of 0.02 every 100 ms until the
// source is within `speed` of the target, which it then takes exactly.
#include "engine/audio/AudioSource.h"

namespace lib::qvm {

class AudioSourceExtension {
public:
    static constexpr float STEP = 0.02f;
    static constexpr double STEP_SECONDS = 0.1;
    // The first step happens now; the ramp ends with the source's object.
    static void SmoothVolume(engine::AudioSource* source, float volume, float speed);
};

}  // namespace lib::qvm
