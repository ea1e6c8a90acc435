#pragma once
// A value between a minimum and a maximum, shown by a fill rect and a handle
// and set by pressing or dragging along it. The value is always clamped to the
// range (and rounded with wholeNumbers); listeners hear only real changes.
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Signal<float> onValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Reversed bounds are swapped; the value is re-clamped (and listeners told if it moved).
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData&) override {}

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateFromPointer(Vector2 screenPosition);
    float minValue = 0, maxValue = 1, value = 0;
    bool wholeNumbers = false;
};

}  // namespace engine
