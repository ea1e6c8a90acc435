/*
 * Rounds a line by building one cubic Bezier curve per segment and sampling the curves back into
 * points. Neighbouring curves share a point and the direction through it, which is what removes
 * the corner.
 */
#include "lib/qvm/LineRendererSmoother.h"

namespace lib::qvm {

using engine::Vector3;

Vector3 BezierCurve::GetPoint(float t) const {
    const float u = 1 - t;
    // The four weights add up to 1: t = 0 gives the start, t = 1 the end, and t = 0.5 weighs the
    // points 1/8, 3/8, 3/8 and 1/8.
    return Points[0] * (u * u * u) + Points[1] * (3 * u * u * t) + Points[2] * (3 * u * t * t) +
           Points[3] * (t * t * t);
}

std::vector<BezierCurve> LineRendererSmoother::Curves(const std::vector<Vector3>& line, float smoothingLength) {
    std::vector<BezierCurve> curves;
    if (line.size() < 2) return curves;
    const size_t last = line.size() - 1;
    // The direction through a point: from the point before it to the point after
    // it, so the curve leaves and enters each corner along the same line.
    auto direction = [&](size_t i) {
        // An end point has one neighbour and stands in for the other itself, so its direction is
        // that of its single segment.
        const Vector3 before = line[i == 0 ? 0 : i - 1];
        const Vector3 after = line[i == last ? last : i + 1];
        return (after - before).Normalized();
    };
    for (size_t i = 0; i < last; ++i) {
        BezierCurve c;
        c.Points[0] = line[i];
        c.Points[1] = line[i] + direction(i) * smoothingLength;
        // This handle lies before the end point, hence the minus; the next curve's first handle
        // lies after it on the same line.
        c.Points[2] = line[i + 1] - direction(i + 1) * smoothingLength;
        c.Points[3] = line[i + 1];
        curves.push_back(c);
    }
    return curves;
}

std::vector<Vector3> LineRendererSmoother::Smoothed(const std::vector<Vector3>& line, float smoothingLength,
                                                    int sections) {
    // This also keeps the division by sections below from meeting 0.
    if (line.size() < 2 || sections < 1) return line;
    std::vector<Vector3> out;
    for (const BezierCurve& c : Curves(line, smoothingLength))
        for (int i = 0; i < sections; ++i)
            out.push_back(c.GetPoint(static_cast<float>(i) / static_cast<float>(sections)));
    // Each curve stops short of t = 1, as the next one starts at that very point, so only the
    // final point is missing. Three points with 10 sections give 2 * 10 + 1 = 21.
    out.push_back(line.back());
    return out;
}

void LineRendererSmoother::Smooth() {
    // The result becomes the next input, so a second call smooths the sampled points and 21 grow
    // to 201.
    Line = Smoothed(Line, SmoothingLength, SmoothingSections);
}

}  // namespace lib::qvm
