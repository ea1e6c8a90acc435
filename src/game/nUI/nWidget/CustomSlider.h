#pragma once
// A horizontal progress bar whose fill never looks thinner than the borders of
// its sliced sprite: any fill above 0 is at least as wide as the two borders.
// The track's measures are taken again only when the direction, the insets or
// the bar height change, so resizing the track alone keeps the old length.
#include <optional>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace nUI::nWidget {

class CustomSlider : public engine::Component {
public:
    enum class SliderDirection { LeftToRight = 0 };

    engine::Ref<engine::RectTransform> background;  // the track
    engine::Ref<engine::RectTransform> fillBar;     // the fill, usually a sliced image
    SliderDirection direction = SliderDirection::LeftToRight;
    float startOffset = 0;
    float endOffset = 0;
    float barWidth = 10;  // the fill's height
    float max = 0;        // fill length at 1
    float min = 0;        // smallest visible fill length

    float FillAmount() const { return fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float value);

    void UpdateSlider();
    void SetupPivot();
    // From the current fill to endValue; every update clamps and redraws. Callers add eases and delays.
    engine::Tween DOFillAmount(float endValue, float duration);

private:
    struct Cache {
        SliderDirection direction;
        float startOffset, endOffset, barWidth;
        bool operator==(const Cache&) const = default;
    };
    float fillAmount = 0;
    std::optional<Cache> cache;
};

}  // namespace nUI::nWidget
