/*
 * Turns a tween's linear progress into shaped progress with one switch over the curve kinds,
 * keeping no state between calls. Progress at or past either end returns before the switch, so the
 * formulas deal with the open range between 0 and 1. An Out curve is its In curve turned around, 1
 * - In(1 - t), and an InOut curve eases in up to t = 0.5 and eases out from there, both halves
 * meeting at 0.5. The bounce curves share one helper, which the In and InOut forms flip and scale.
 */
#include "engine/TweenEase.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

namespace {

constexpr float PI = Mathf::PI;

// Four parabolas of the same steepness, each shifted so that neighbours meet at 1. Since n1 is d1
// squared, the first arc reaches 1 at t = 1/d1. The second is centred on 1.5/d1 with its low point
// at 0.75, and half a unit to either side adds 7.5625 * (0.5/2.75)^2 = 0.25, which is 1 again.
// Changing one constant alone opens a jump between arcs.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    // The ends are exact for every curve, so a finished tween sits on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // With t strictly inside 0..1 the square roots of the circular curves get no negative
    // argument. The exponential curves also lean on the early returns: InExpo near 0 is still
    // about 2^-10, not 0.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        // The second half is the first one mirrored through (0.5, 0.5): t = 0.25 gives 0.125 and t
        // = 0.75 gives 1 - 0.25 / 2 = 0.875. The higher powers follow the same pattern, with a
        // leading factor that makes the first half end on 0.5.
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        // The subtracted square term wins early on, so the value dips below 0 before it rises: the
        // default overshoot goes down to about -0.1 near t = 0.42. An overshoot of 0 leaves a
        // plain cubic.
        case Ease::InBack: {
            const float c3 = overshoot + 1.0f;
            return c3 * t * t * t - overshoot * t * t;
        }
        case Ease::OutBack: {
            const float c3 = overshoot + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + overshoot * u * u;
        }
        case Ease::InOutBack: {
            const float c2 = overshoot * 1.525f;
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
        }
        // A sine wave under an exponential envelope. The 10.75 offset puts the sine at -1 when t =
        // 1, so the curve arrives at 1; one swing takes 0.3 of the duration.
        case Ease::InElastic: {
            const float c4 = 2.0f * PI / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
        }
        case Ease::OutElastic: {
            const float c4 = 2.0f * PI / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InOutElastic: {
            const float c5 = 2.0f * PI / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        // Each half runs a whole bounce at double speed and half height. For t = 0.25 the helper
        // gets 0.5 and returns 0.765625, so the result is about 0.117.
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached by a value that matches no enumerator, which then behaves as Linear.
    return t;
}

}  // namespace engine
