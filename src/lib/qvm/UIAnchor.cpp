/*
 * Collapses the object's own rect to a point of its parent or stretches it over the parent; an
 * object without a RectTransform is left alone.
 */
#include "lib/qvm/UIAnchor.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace lib::qvm {

void UIAnchor::Apply() {
    engine::RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt) return;
    // Indexed by AnchorType, so both orders must match; y runs from 0 at the bottom to 1 at the
    // top, and Right (5) gives (1, 0.5).
    static constexpr engine::Vector2 POINTS[9] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                                  {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    int i = static_cast<int>(anchorType);
    if (i < 0 || i > 8) return;
    rt->anchorMin = rt->anchorMax = POINTS[i];
    rt->pivot = {0, 0};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
    lastType = anchorType;
}

void UiStretch::Stretch() {
    engine::RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt) return;
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0, 0};
    // With the anchors on the parent's corners, a zero sizeDelta means exactly the parent's size.
    rt->sizeDelta = {0, 0};
}

}  // namespace lib::qvm
