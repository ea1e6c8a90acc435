/*
 * Refuses repeat clicks on a component for a set time and runs delayed actions on wall-clock
 * timers. An accepted click puts the component's id in a shared list, and a timer from
 * DelayCallBack takes it out again; presence in that list is the whole test.
 */
#include "lib/qvm/Tools.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "lib/qvm/L.h"

namespace lib::qvm {

namespace {
std::vector<Tools::ButtonId>& Buttons() {
    static std::vector<Tools::ButtonId> buttons;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // The windows' timers die with the runtime; so must the list.
        engine::Runtime::RegisterResetHook("qvm.Tools", [] { buttons.clear(); });
    }
    return buttons;
}
}  // namespace

const std::vector<Tools::ButtonId>& Tools::DelayButtons() {
    return Buttons();
}

bool Tools::CanClick(const engine::Component* button, float timeDelay) {
    if (!button) return false;
    ButtonId id{button->SlotIndex(), button->SlotGeneration()};
    auto& list = Buttons();
    if (std::find(list.begin(), list.end(), id) != list.end()) {
        L::Write("Click chậm thôi: " + button->GetGameObject()->Name());
        return false;
    }
    // The id goes in before the timer is set, since a 0 ms delay runs the removal at once and must
    // find it.
    list.push_back(id);
    DelayCallBack(
        [id] {
            auto& l = Buttons();
            if (auto it = std::find(l.begin(), l.end(), id); it != l.end()) l.erase(it);
        },
        timeDelay);
    return true;
}

void Tools::DelayCallBack(std::function<void()> action, float time) {
    // Whole milliseconds, as the phone's timer takes them.
    double ms = std::trunc(static_cast<double>(time) * 1000.0);
    // The negated test turns NaN into 0 along with negative times; 0.0015 s has already been
    // truncated to 1 ms.
    if (!(ms > 0)) ms = 0;
    engine::Runtime::Get().ScheduleWallTimer(ms / 1000.0, [action = std::move(action)] {
        if (action) action();
    });
}

}  // namespace lib::qvm
