/*
 * Turns a fill of 0 to 1 into the width of the fill bar. Every change goes through SetFillAmount,
 * then UpdateSlider, which has SetupPivot refresh max and min before it computes the width.
 */
#include "game/nUI/nWidget/CustomSlider.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"
#include "engine/ui/Image.h"

namespace nUI::nWidget {

void CustomSlider::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
    UpdateSlider();
}

void CustomSlider::SetupPivot() {
    Cache now{direction, startOffset, endOffset, barWidth};
    if (cache && *cache == now) return;
    cache = now;
    engine::RectTransform* fill = fillBar.Get();
    if (direction != SliderDirection::LeftToRight || !fill) return;
    // Anchoring to a single point at the left middle makes sizeDelta the bar's real size and lets
    // it grow to the right only.
    fill->anchorMin = fill->anchorMax = fill->pivot = {0, 0.5f};
    fill->anchoredPosition.x = startOffset;
    const float track = background ? background->GetRect().width : 0.0f;
    max = track - startOffset - endOffset;
    if (auto* image = fill->GetGameObject()->GetComponent<engine::Image>())
        min = image->border.left + image->border.right;
}

void CustomSlider::UpdateSlider() {
    SetupPivot();
    engine::RectTransform* fill = fillBar.Get();
    if (direction != SliderDirection::LeftToRight || !fill) return;
    float width = fillAmount * max;
    // With a track of 200, insets of 5 and 5 and borders of 12 and 12, max is 190 and min 24: a
    // fill of 0.01 gives 1.9 and is widened to 24.
    if (fillAmount > 0) width = std::max(width, min);
    fill->sizeDelta = {width, barWidth};
}

engine::Tween CustomSlider::DOFillAmount(float endValue, float duration) {
    return engine::Tweens::To<float>([this] { return fillAmount; }, [this](float v) { SetFillAmount(v); }, endValue,
                                     duration, this);
}

}  // namespace nUI::nWidget
