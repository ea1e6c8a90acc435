/*
 * Keeps a moving average of the unscaled frame time and formats it as milliseconds and frames per
 * second.
 */
#include "lib/qvm/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/Time.h"

namespace lib::qvm {

void FPSDisplay::Update() {
    // Each frame closes a tenth of the gap: from 0, steady 20 ms frames give 2 ms, then 3.8 ms.
    deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string FPSDisplay::DisplayText() const {
    float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, fps);
}

}  // namespace lib::qvm
