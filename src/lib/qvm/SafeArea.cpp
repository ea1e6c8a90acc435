/*
 * Turns the screen's safe area into anchor fractions for the panel. Awake finds the panel and
 * applies once; after that each Update goes through Refresh, which compares with the last applied
 * state and usually stops there.
 */
#include "lib/qvm/SafeArea.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "lib/qvm/L.h"

namespace lib::qvm {

void SafeArea::Awake() {
    Panel = GetGameObject()->GetRectTransform();
    if (!Panel) {
        L::Write("Cannot apply safe area - no RectTransform found on " + GetGameObject()->Name(),
                 engine::LogLevel::Error);
        // `Panel` stays null, so a later Refresh returns at once.
        engine::Destroy(GetGameObject());
        return;
    }
    Refresh();
}

void SafeArea::Refresh() {
    if (!Panel) return;
    engine::Rect safe = engine::Screen::SafeArea();
    engine::Vector2 size{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    bool landscape = size.x > size.y;
    // `applied` forces the first pass, when the stored values are only defaults.
    if (applied && safe == lastSafeArea && size.x == lastScreenSize.x && size.y == lastScreenSize.y &&
        landscape == lastLandscape)
        return;
    applied = true;
    lastSafeArea = safe;
    // Stored before the call because ApplySafeArea takes the screen size from here.
    lastScreenSize = size;
    lastLandscape = landscape;
    ApplySafeArea(safe);
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    float w = lastScreenSize.x, h = lastScreenSize.y;
    if (!ConformX) {
        r.x = 0;
        r.width = w;
    }
    if (!ConformY) {
        r.y = 0;
        r.height = h;
    }
    if (w > 0 && h > 0) {
        // On a 1000 x 2000 screen, a safe area with y 100 and height 1800 gives vertical anchors
        // 0.05 and 0.95.
        engine::Vector2 anchorMin{r.x / w, r.y / h};
        engine::Vector2 anchorMax{(r.x + r.width) / w, (r.y + r.height) / h};
        // A safe area reported outside the screen (a glitch of some devices) is not applied.
        if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0) {
            Panel->anchorMin = anchorMin;
            Panel->anchorMax = anchorMax;
        }
    }
    if (Logging)
        L::Write(fmt::format("New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
                             GetGameObject()->Name(), r.x, r.y, r.width, r.height, w, h));
}

}  // namespace lib::qvm
