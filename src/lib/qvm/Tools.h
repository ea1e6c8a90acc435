#pragma once
// The library's click debounce and its delayed call. A component that was
// clicked is inside its window for `timeDelay` seconds of wall-clock time: the
// window runs on even while the game is paused, and even if the component is
// switched off or destroyed meanwhile. Windows are per component.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace lib::qvm {

class Tools {
public:
    // True (and the window opens) unless `button` is inside its window; a refused
    // click is logged with the object's name.
    static bool CanClick(const engine::Component* button, float timeDelay);
    // Runs `action` (if set) after `time` seconds of wall-clock time, truncated
    // to whole milliseconds, on the main thread; 0 ms runs it at once.
    static void DelayCallBack(std::function<void()> action, float time);

    // The components inside their window, oldest first (slot and generation,
    // so a destroyed one still counts until its window ends).
    using ButtonId = std::pair<uint32_t, uint32_t>;
    static const std::vector<ButtonId>& DelayButtons();
};

}  // namespace lib::qvm
