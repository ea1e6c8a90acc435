#pragma once
// Press feedback: the image darkens to 80 % of its colour while pressed and
// returns on release, each over scaleDuration of game time.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace lib::qvm {

class UIButtonColorTint : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Image> _image;
    float minScale = 0.85f;  // kept for templates; the tint does not use it
    float scaleDuration = 0.15f;
    engine::Color originColor = engine::Color::White();
    engine::Color targetColor = engine::Color::White();
    bool isScaling = false;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void TweenTo(engine::Color color);
    engine::Tween tween;
};

}  // namespace lib::qvm
