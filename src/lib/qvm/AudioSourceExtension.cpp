#include "lib/qvm/AudioSourceExtension.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace lib::qvm {

namespace {
void RampStep(engine::Ref<engine::AudioSource> ref, float target, float speed, float direction) {
    engine::AudioSource* source = ref.Get();
    if (!source) return;
    if (std::fabs(target - source->Volume()) <= speed) {
        source->SetVolume(target);
        return;
    }
    float before = source->Volume();
    float next = before + AudioSourceExtension::STEP * direction;
    // A step past the target (a speed finer than the step) lands on it rather than ramping away for ever.
    if ((target - next) * direction <= 0) {
        source->SetVolume(target);
        return;
    }
    source->SetVolume(next);
    // A target outside 0..1 can never be reached; stop where the volume stops moving.
    if (source->Volume() == before) return;
    engine::Runtime::Get().ScheduleWallTimer(
        AudioSourceExtension::STEP_SECONDS,
        [ref, target, speed, direction] { RampStep(ref, target, speed, direction); },
        engine::Ref<engine::GameObject>(source->GetGameObject()));
}
}  // namespace

void AudioSourceExtension::SmoothVolume(engine::AudioSource* source, float volume, float speed) {
    if (!source) return;
    float direction = volume >= source->Volume() ? 1.0f : -1.0f;
    RampStep(engine::Ref<engine::AudioSource>(source), volume, speed, direction);
}

}  // namespace lib::qvm
