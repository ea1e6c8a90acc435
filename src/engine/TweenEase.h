#pragma once
// The standard easing curves (the usual Penner set) that shape a tween's
// progress. Every curve maps 0 to 0 and 1 to 1 exactly; back and elastic
// overshoot in between.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float DEFAULT_BACK_OVERSHOOT = 1.70158f;

// Eased value of t in [0, 1]; `overshoot` only affects the back curves.
float EvaluateEase(Ease ease, float t, float overshoot = DEFAULT_BACK_OVERSHOOT);

}  // namespace engine
