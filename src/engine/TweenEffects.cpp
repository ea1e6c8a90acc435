/*
 * Builds the motion of punches, shakes and paths once in Startup and then only samples it in
 * ApplyAt. Punch and shake fill the shared point list with offsets around the start value, and the
 * common ApplyAt blends between neighbouring points. A path also measures its curve into a table
 * of running lengths, which PointAt searches to turn progress into an even distance travelled. The
 * start value is read through the getter in Startup, so that has to run before the first ApplyAt.
 */
#include "engine/TweenEffects.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Segments of a punch or shake: vibrato per second, never fewer than two.
int StepCount(int vibrato, float duration) {
    // The product is cut to a whole number: 10 per second over 0.55 s gives 5. The minimum of 2
    // leaves room for one displaced point between the two start points.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Blends from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the tangents. The tangent at p1 is
// half of p2 - p0, and the next segment uses the same one at that point, so joined segments have
// no kink.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

}  // namespace

void WaypointVectorCore::ApplyAt(int loop, double pos) {
    if (points.size() < 2 || !setter) return;
    // Eases that overshoot are cut off here, because there are no points beyond the ends to blend
    // towards.
    float e = Mathf::Clamp01(Progress(loop, pos));
    float s = e * static_cast<float>(points.size() - 1);
    // With 5 points, progress 0.6 gives s = 2.4: segment 2, 0.4 of the way along. At progress 1, s
    // is 4, and the limit keeps i at 3 so that i + 1 stays inside the list and the blend lands on
    // the last point.
    size_t i = std::min(static_cast<size_t>(s), points.size() - 2);
    setter(Vector3::LerpUnclamped(points[i], points[i + 1], s - static_cast<float>(i)));
}

PunchCore::PunchCore(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 strength_, int vibrato_,
                     float elasticity_)
    : WaypointVectorCore(std::move(get), std::move(set)),
      strength(strength_),
      vibrato(vibrato_),
      elasticity(Mathf::Clamp01(elasticity_)) {}

void PunchCore::Startup() {
    Vector3 start = getter ? getter() : Vector3{};
    int n = StepCount(vibrato, duration);
    points.assign(1, start);
    for (int i = 1; i < n; ++i) {
        // For n = 5 and elasticity 0.5 the swings are 1, -0.4, 0.6 and -0.2 times strength. Odd
        // steps go forwards, even ones back, and the closing start point makes n segments in all.
        float fade = 1.0f - static_cast<float>(i - 1) / static_cast<float>(n);
        float swing = (i % 2 == 1) ? fade : -fade * elasticity;
        points.push_back(start + strength * swing);
    }
    points.push_back(start);
}

// The stream is held by reference and drawn from in Startup, so it has to outlive this core's use
// of it.
ShakeCore::ShakeCore(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 strength_, int vibrato_,
                     float randomness_, bool fadeOut_, RandomStream& random_)
    : WaypointVectorCore(std::move(get), std::move(set)),
      strength(strength_),
      vibrato(vibrato_),
      randomness(std::clamp(randomness_, 0.0f, 180.0f)),
      fadeOut(fadeOut_),
      random(random_) {}

void ShakeCore::Startup() {
    Vector3 start = getter ? getter() : Vector3{};
    int n = StepCount(vibrato, duration);
    points.assign(1, start);
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 1; i < n; ++i) {
        // A randomness of 0 flips between two opposite directions, while 180 allows any direction
        // at each step.
        if (i > 1) angle += 180.0f + random.Range(-randomness, randomness);
        float scale = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(n) : 1.0f;
        float rad = angle * Mathf::Deg2Rad;
        // The z draw happens only when strength.z is set, so turning z on also changes the later
        // angles a seeded stream produces.
        Vector3 offset{std::cos(rad) * strength.x, std::sin(rad) * strength.y,
                       strength.z != 0 ? random.Range(-1.0f, 1.0f) * strength.z : 0.0f};
        points.push_back(start + offset * scale);
    }
    points.push_back(start);
}

PathCore::PathCore(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints_,
                   PathOptions options_, std::function<void(Vector3)> setEuler_)
    : getter(std::move(get)),
      setter(std::move(set)),
      setEuler(std::move(setEuler_)),
      waypoints(std::move(waypoints_)),
      options(options_) {
    // Startup and PointAt divide by the resolution, so it must be at least 1.
    options.resolution = std::max(1, options.resolution);
}

// Needs segment + 1 to be a valid index into points.
Vector3 PathCore::SegmentPoint(size_t segment, float u) const {
    const Vector3& p1 = points[segment];
    const Vector3& p2 = points[segment + 1];
    if (options.type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    // The ends are mirrored so the curve leaves the first point and reaches the last one straight.
    Vector3 p0 = segment > 0 ? points[segment - 1] : p1 * 2.0f - p2;
    Vector3 p3 = segment + 2 < points.size() ? points[segment + 2] : p2 * 2.0f - p1;
    return CatmullRom(p0, p1, p2, p3, u);
}

void PathCore::Startup() {
    Vector3 start = getter ? getter() : Vector3{};
    points.assign(1, start);
    for (const Vector3& w : waypoints)
        points.push_back(relative ? start + w : w);
    // One entry for the start plus `resolution` entries per segment: 3 points at resolution 10
    // give 21. PointAt relies on this layout to get from an entry back to its segment. The lengths
    // are sums of straight chords, so a higher resolution follows a curve more closely.
    cumulative.assign(1, 0.0f);
    totalLength = 0;
    const int res = options.resolution;
    for (size_t s = 0; s + 1 < points.size(); ++s) {
        Vector3 prev = points[s];
        for (int k = 1; k <= res; ++k) {
            Vector3 p = SegmentPoint(s, static_cast<float>(k) / static_cast<float>(res));
            totalLength += Vector3::Distance(prev, p);
            cumulative.push_back(totalLength);
            prev = p;
        }
    }
}

Vector3 PathCore::PointAt(float t) const {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    t = Mathf::Clamp01(t);
    const size_t samples = cumulative.size() - 1;
    const int res = options.resolution;
    if (totalLength <= 0) return points[0];
    // Constant speed: find the sample interval holding this distance, then the curve parameter in it.
    float d = t * totalLength;
    // Finds the first entry beyond d, so d lies between entries k - 1 and k. At the full length
    // the search runs off the end, and the clamp brings it back to the last interval.
    size_t k = static_cast<size_t>(std::upper_bound(cumulative.begin(), cumulative.end(), d) - cumulative.begin());
    k = std::clamp<size_t>(k, 1, samples);
    float a = cumulative[k - 1], b = cumulative[k];
    float f = b > a ? (d - a) / (b - a) : 0.0f;
    // At resolution 10, k = 14 is interval 13: segment 1, with u = (3 + f) / 10.
    size_t segment = (k - 1) / static_cast<size_t>(res);
    float u = (static_cast<float>((k - 1) % static_cast<size_t>(res)) + f) / static_cast<float>(res);
    if (t >= 1.0f) return points.back();
    return SegmentPoint(segment, u);
}

void PathCore::ApplyAt(int loop, double pos) {
    float t = Mathf::Clamp01(Progress(loop, pos));
    Vector3 p = PointAt(t);
    if (setter) setter(p);
    if (options.orientation != PathOrientation::Facing2D || !setEuler) return;
    // Look a little ahead along the path; at the very end, look along the last stretch instead.
    float ahead = std::max(options.lookAhead, 0.0001f);
    // The direction follows the path's own order, also when progress runs backwards. At t = 0.995
    // with a look-ahead of 0.01, it is taken from 0.985 to 0.995.
    Vector3 dir = t + ahead <= 1.0f ? PointAt(t + ahead) - p : p - PointAt(std::max(0.0f, t - ahead));
    // Without a usable direction in the plane, the target keeps the rotation it has.
    if (dir.x * dir.x + dir.y * dir.y < 1e-12f) return;
    float pathAngle = std::atan2(dir.y, dir.x) * Mathf::Rad2Deg;
    float axisAngle = std::atan2(options.forwardAxis.y, options.forwardAxis.x) * Mathf::Rad2Deg;
    // A forward axis pointing up has an angle of 90, so a path heading up gives a rotation of 0.
    // The x and y angles are written as 0.
    setEuler(Vector3{0, 0, pathAngle - axisAngle});
}

}  // namespace engine
