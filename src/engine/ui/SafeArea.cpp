/*
 * Turns the screen's safe rectangle into anchor fractions and zeroes the rect's size and offset,
 * so that it fills exactly that part of its parent.
 */
#include "engine/ui/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"

namespace engine {

void SafeArea::Apply() {
    RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt) return;
    Rect safe = Screen::SafeArea();
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // An inset of 100 on a 2000-pixel-wide screen gives 0.05.
    Vector2 lo{Mathf::Clamp01(safe.x / w), Mathf::Clamp01(safe.y / h)};
    Vector2 hi{Mathf::Clamp01((safe.x + safe.width) / w), Mathf::Clamp01((safe.y + safe.height) / h)};
    if (hi.x < lo.x) hi.x = lo.x;
    if (hi.y < lo.y) hi.y = lo.y;
    rt->anchorMin = lo;
    rt->anchorMax = hi;
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
}

}  // namespace engine
