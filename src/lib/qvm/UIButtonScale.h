#pragma once
// Press feedback: the object shrinks to minScale of its rest scale while pressed
// and grows back on release, each over scaleDuration of game time.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace lib::qvm {

class UIButtonScale : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool isBackToOne = false;  // rest at (1, 1, 1) rather than the scale found at start
    float minScale = 0.85f;
    float scaleDuration = 0.15f;
    engine::Vector3 originalScale{1, 1, 1};
    bool isScaling = false;

    // Takes the current scale (or 1 with isBackToOne) as the rest scale.
    void Scale();

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Start() override { Scale(); }

private:
    engine::Tween tween;
};

}  // namespace lib::qvm
