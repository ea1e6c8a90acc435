/*
 * Turns a flight's time share into a position, and scatters points over a disc.
 */
#include "game/nUI/nTween/FlyPath.h"

#include <cmath>

namespace nUI::nTween {

using engine::Vector3;
using engine::Mathf::Clamp01;

float FlyPath::InOutSine(float t) {
    return -(std::cos(engine::Mathf::PI * t) - 1.0f) / 2.0f;
}

float FlyPath::InBack(float t) {
    return 2.70158f * t * t * t - 1.70158f * t * t;
}

Vector3 FlyPath::Direct(Vector3 s, Vector3 e, float t) {
    return {s.x + (e.x - s.x) * Clamp01(InOutSine(t)), s.y + (e.y - s.y) * Clamp01(InBack(t)), 0.0f};
}

// Halfway through, x has covered a quarter of its distance (0.5 eased, times 0.5) and y none yet.
Vector3 FlyPath::Blended(Vector3 s, Vector3 e, float t) {
    return s + (Direct(s, e, t) - s) * Clamp01(t);
}

Vector3 FlyPath::RandomInCircle(float radius, engine::RandomStream& random) {
    // The root keeps the density even: a draw of 0.25 gives half the radius, which encloses a
    // quarter of the area.
    const float r = std::sqrt(random.Value()) * radius;
    const float angle = random.Range(0.0f, 2.0f * engine::Mathf::PI);
    return {r * std::cos(angle), r * std::sin(angle), 0.0f};
}

}  // namespace nUI::nTween
