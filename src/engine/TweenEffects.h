#pragma once
// Tweens that are not a plain blend from A to B: punch and shake (both return
// to where they started), Catmull-Rom paths, and the empty tween behind
// delayed calls.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/TweenCore.h"

namespace engine {

// Moves through precomputed points at even time steps and ends on the start value.
class WaypointVectorCore : public TweenCore {
public:
    WaypointVectorCore(std::function<Vector3()> get, std::function<void(Vector3)> set)
        : getter(std::move(get)), setter(std::move(set)) {}
    const std::vector<Vector3>& Points() const { return points; }

protected:
    void ApplyAt(int loop, double pos) override;
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::vector<Vector3> points;
};

// Swings towards `strength`, back past the start (scaled by elasticity, 0..1)
// and so on, fading to rest. vibrato: swings per second.
class PunchCore : public WaypointVectorCore {
public:
    PunchCore(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 strength, int vibrato,
              float elasticity);

protected:
    void Startup() override;

private:
    Vector3 strength;
    int vibrato;
    float elasticity;
};

// Jitters in the XY plane (and along z when strength.z is not 0): each step
// heads roughly opposite the last one, turned by up to `randomness` degrees.
// vibrato: steps per second. With fadeOut the jitter shrinks to nothing.
class ShakeCore : public WaypointVectorCore {
public:
    ShakeCore(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 strength, int vibrato,
              float randomness, bool fadeOut, RandomStream& random);

protected:
    void Startup() override;

private:
    Vector3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    RandomStream& random;
};

enum class PathType { Linear, CatmullRom };

// Which way an object on a path faces.
enum class PathOrientation {
    None,
    // Turns about z so that `forwardAxis` (in the XY plane) points along the path.
    Facing2D,
};

struct PathOptions {
    PathType type = PathType::CatmullRom;
    int resolution = 10;  // samples per segment for constant speed
    PathOrientation orientation = PathOrientation::None;
    float lookAhead = 0.01f;  // how far ahead (as path progress) the facing looks
    Vector3 forwardAxis = Vector3::Right();
};

// Travels from where the target is through every waypoint at constant speed.
class PathCore : public TweenCore {
public:
    PathCore(std::function<Vector3()> get, std::function<void(Vector3)> set, std::vector<Vector3> waypoints,
             PathOptions options, std::function<void(Vector3)> setEuler);
    // The point at progress t (0..1) along the whole path.
    Vector3 PointAt(float t) const;

protected:
    void Startup() override;
    void ApplyAt(int loop, double pos) override;

private:
    Vector3 SegmentPoint(size_t segment, float u) const;
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::function<void(Vector3)> setEuler;
    std::vector<Vector3> waypoints;
    PathOptions options;
    std::vector<Vector3> points;    // the start, then the waypoints
    std::vector<float> cumulative;  // arc length at each sample
    float totalLength = 0;
};

// No value: a delay and callbacks (delayed calls).
class CallbackCore : public TweenCore {
protected:
    void ApplyAt(int, double) override {}
};

}  // namespace engine
