/*
 * Turns a pointer position into a fraction of the track, then into a value, and shows the value by
 * moving anchors. Changes of value, range or rounding all end in Set, which clamps, stores,
 * redraws and then notifies, so a listener finds the slider already up to date.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    v = Mathf::Clamp(v, minValue, maxValue);
    // Halves go to even, as everywhere else in the engine.
    return wholeNumbers ? std::nearbyint(v) : v;
}

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) return;  // keep the last good value
    float next = Clamp(v);
    if (next == value) {
        // The range may have changed around an unchanged value: 5 sits at half of 0 to 10 but at a
        // quarter of 0 to 20.
        UpdateVisuals();
        return;
    }
    value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    if (max < min) std::swap(min, max);
    minValue = min;
    maxValue = max;
    Set(value, true);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

float Slider::NormalizedValue() const {
    // An empty range has no meaningful fraction, so the slider shows its start.
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float n) {
    if (std::isnan(n)) return;
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [](Vector2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. Anchors on the other axis keep
    // their values.
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin, hi = fill->anchorMax;
        set(lo, axis, reversed ? 1 - n : 0);
        set(hi, axis, reversed ? 1 : n);
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin, hi = handle->anchorMax;
        float at = reversed ? 1 - n : n;
        set(lo, axis, at);
        set(hi, axis, at);
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::UpdateFromPointer(Vector2 screenPosition) {
    // The handle moves within its parent; without one, within the fill's parent or the slider itself.
    RectTransform* area = nullptr;
    // The cast gives null for a parent that is not a rect, which moves on to the next candidate.
    if (RectTransform* h = handleRect.Get()) area = dynamic_cast<RectTransform*>(h->Parent());
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = dynamic_cast<RectTransform*>(f->Parent());
    if (!area) area = GetGameObject()->GetRectTransform();
    if (!area) return;
    Vector3 local = area->InverseTransformPoint({screenPosition.x, screenPosition.y, 0});
    Rect r = area->GetRect();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // Subtracting the rect's origin makes the result independent of its pivot; a track without
    // length counts as 0.
    float n =
        vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    n = Mathf::Clamp01(n);
    SetNormalizedValue(reversed ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base goes first, so the press and the selection are registered before value listeners
    // run.
    Selectable::OnPointerDown(e);
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e.position);
}

}  // namespace engine
