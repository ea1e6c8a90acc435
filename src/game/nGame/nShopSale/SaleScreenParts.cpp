/*
 * Runs a label as a countdown: the remaining time is read afresh from the sale data after each
 * wait, and without data it counts as zero and ends the routine.
 */
#include "game/nGame/nShopSale/SaleScreenParts.h"

#include <cmath>

#include "game/etc/ClockExtension.h"
#include "game/etc/Utility.h"

namespace KRV::Sale::SaleParts {

engine::Routine CountDown(engine::Ref<engine::Label> label, std::function<double(const SaleDataHandler&)> timeLeft) {
    auto left = [&timeLeft] {
        SaleDataHandler* data = Data();
        return data ? static_cast<float>(timeLeft(*data)) : 0.0f;
    };
    float t = left();
    engine::WaitForSecondsRealtime wait = etc::ClockExtension::GetClockUpdateTime(t);
    // Nothing is written once time is up, so the label keeps its last text.
    while (t > 0) {
        SetText(label, etc::Utility::ConvertTime(static_cast<int>(std::nearbyint(t))));
        co_await engine::WaitForSecondsRealtime{wait.seconds};
        etc::ClockExtension::UpdateClock(wait, t);
        t = left();
    }
}

}  // namespace KRV::Sale::SaleParts
