#pragma once
// An editor tool that rounds the corners of a drawn line: each segment becomes
// a cubic Bezier curve and the line is re-sampled along the curves.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace lib::qvm {

// Four control points: start, two handles, end.
struct BezierCurve {
    std::array<engine::Vector3, 4> Points{};
    engine::Vector3 GetPoint(float t) const;
};

class LineRendererSmoother : public engine::Component {
public:
    // The line's points, in order (our engine draws no lines; the points are the line).
    std::vector<engine::Vector3> Line;
    std::vector<engine::Vector3> InitialState = std::vector<engine::Vector3>(1);
    float SmoothingLength = 2;
    int SmoothingSections = 10;

    // Replaces Line with SmoothingSections points per segment, plus its last point.
    void Smooth();
    // The curves of Smooth: handles along the averaged directions of the
    // neighbouring segments, SmoothingLength long.
    static std::vector<BezierCurve> Curves(const std::vector<engine::Vector3>& line, float smoothingLength);
    static std::vector<engine::Vector3> Smoothed(const std::vector<engine::Vector3>& line, float smoothingLength,
                                                 int sections);
};

}  // namespace lib::qvm
