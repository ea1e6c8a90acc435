/*
 * Darkens an image on press and restores it on release through one shared tween; Start must have
 * read the image's colour before the first press.
 */
#include "lib/qvm/UIButtonColorTint.h"

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"

namespace lib::qvm {

void UIButtonColorTint::Awake() {
    _image = GetComponent<engine::Image>();
}

void UIButtonColorTint::Start() {
    if (auto* image = _image.Get()) originColor = image->color;
    // A channel of 0.5 becomes 0.4; alpha is set to 1, not scaled.
    targetColor = {originColor.r * 0.8f, originColor.g * 0.8f, originColor.b * 0.8f, 1.0f};
}

void UIButtonColorTint::TweenTo(engine::Color color) {
    engine::Image* image = _image.Get();
    if (!image) return;
    // Press and release tweens would otherwise both write the colour.
    tween.Kill();
    // The callbacks hold a Ref and check it, so they do not rely on a raw image pointer.
    engine::Ref<engine::Image> ref(image);
    tween = engine::Tweens::To<engine::Color>([ref] { return ref ? ref->color : engine::Color::White(); },
                                              [ref](engine::Color c) {
                                                  if (auto* i = ref.Get()) i->color = c;
                                              },
                                              color, scaleDuration, image);
}

void UIButtonColorTint::OnPointerDown(engine::PointerEventData&) {
    isScaling = true;
    TweenTo(targetColor);
}

void UIButtonColorTint::OnPointerUp(engine::PointerEventData&) {
    if (!isScaling) return;
    isScaling = false;
    TweenTo(originColor);
}

}  // namespace lib::qvm
