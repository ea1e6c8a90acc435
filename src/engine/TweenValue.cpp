/*
 * Spherical blend of two rotations, normalised at the end to stop rounding drift.
 */
#include "engine/TweenValue.h"

namespace engine {

Quaternion TweenTraits<Quaternion>::Lerp(Quaternion a, Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) {  // the shorter way round
        // A quaternion and its negation are the same rotation, so flipping b only changes the
        // route.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa, wb;
    // Nearly equal rotations make sin(theta) approach 0, so linear weights avoid the division.
    if (dot > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        float theta = std::acos(std::min(dot, 1.0f));
        float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float m = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    if (m > 1e-6f) r = {r.x / m, r.y / m, r.z / m, r.w / m};
    return r;
}

}  // namespace engine
