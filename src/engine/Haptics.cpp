/*
 * Keeps the one installed vibrator in a function-local static, so the setter and getter share one
 * owning slot.
 */
#include "engine/Haptics.h"

namespace engine {

namespace {
std::shared_ptr<IVibrator>& Installed() {
    static std::shared_ptr<IVibrator> vibrator;
    return vibrator;
}
}  // namespace

void Haptics::SetVibrator(std::shared_ptr<IVibrator> vibrator) {
    Installed() = std::move(vibrator);
}

IVibrator* Haptics::Vibrator() {
    return Installed().get();
}

}  // namespace engine
