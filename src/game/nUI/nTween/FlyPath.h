#pragma once
// The path every reward flight follows: sideways at the start height first
// (InOutSine on x), then steeply to the target height (InBack on y, clamped, so
// it stays at 0 until about t = 0.63). The target is read again on every
// update, so a moving target is followed.
#include "engine/Math.h"
#include "engine/Random.h"

namespace nUI::nTween {

struct FlyPath {
    static float InOutSine(float t);
    static float InBack(float t);
    // The curve point itself (the direct form).
    static engine::Vector3 Direct(engine::Vector3 start, engine::Vector3 end, float t);
    // Blended from the start towards the curve point by t (z moves from start.z to 0).
    static engine::Vector3 Blended(engine::Vector3 start, engine::Vector3 end, float t);
    // A point drawn uniformly from the unit disc, scaled by radius (z 0).
    static engine::Vector3 RandomInCircle(float radius, engine::RandomStream& random = engine::Random::Global());
};

}  // namespace nUI::nTween
