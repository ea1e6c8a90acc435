#include "lib/qvm/UIButtonScale.h"

#include "engine/TweenShortcuts.h"

namespace lib::qvm {

void UIButtonScale::Scale() {
    originalScale = isBackToOne ? engine::Vector3{1, 1, 1} : GetTransform()->LocalScale();
}

void UIButtonScale::OnPointerDown(engine::PointerEventData&) {
    isScaling = true;
    // One press tween at a time, so a quick release never fights the press.
    tween.Kill();
    tween = engine::Tweens::Scale(GetTransform(), {minScale * originalScale.x, minScale * originalScale.y, 1},
                                  scaleDuration);
}

void UIButtonScale::OnPointerUp(engine::PointerEventData&) {
    if (!isScaling) return;
    isScaling = false;
    tween.Kill();
    tween = engine::Tweens::Scale(GetTransform(), originalScale, scaleDuration);
}

}  // namespace lib::qvm
