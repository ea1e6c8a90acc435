// The library's editor tools: snapping to a grid or onto a collider, outline
// simplification of polygon colliders, and line smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonGeometry.h"
#include "lib/qvm/LineRendererSmoother.h"
#include "lib/qvm/PolygonColliderExtension.h"
#include "lib/qvm/Snapping.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace lib::qvm;

namespace {

using EditorToolsTest = testsupport::EngineFixture;

// The parent sits at x = 0.25, off the grid, so rounding the local position instead of the world
// position would give a different x. Each case gets new objects and does not depend on the one
// before.
TEST_F(EditorToolsTest, GridSnapMovesEachWorldCoordinateToTheNearestMultipleHalvesToEven) {
    struct Case {
        float grid;
        Vector3 from, to;
    };
    // Each coordinate is divided by the grid size, rounded and multiplied back. With grid 0.5,
    // -0.74 becomes -1.48, then -1, then -0.5. With grid 2, both 3 (1.5) and 5 (2.5) round to the
    // even 2 and end at 4.
    const Case cases[] = {{1, {0.4f, 1.6f, -2.2f}, {0, 2, -2}},
                          {1, {0.5f, 1.5f, 2.5f}, {0, 2, 2}},  // halves to the even multiple
                          {0.5f, {0.3f, -0.74f, 1.26f}, {0.5f, -0.5f, 1.5f}},
                          {2, {3, 5, -1}, {4, 4, -0}},
                          {0, {0.3f, 0.7f, 1}, {0.3f, 0.7f, 1}}};  // no grid: unchanged
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " at " << c.from.x << "," << c.from.y);
        auto* parent = GameObject::Create("Layer");
        parent->GetTransform()->SetPosition({0.25f, 0, 0});
        auto* go = GameObject::Create("Bar", parent);
        go->GetTransform()->SetPosition(c.from);
        auto* snap = go->AddComponent<GridSnap>();
        snap->gridSize = c.grid;
        snap->SnapToGrid();
        const Vector3 p = go->GetTransform()->Position();
        EXPECT_NEAR(p.x, c.to.x, 1e-5f);
        EXPECT_NEAR(p.y, c.to.y, 1e-5f);
        EXPECT_NEAR(p.z, c.to.z, 1e-5f);
    }
}

TEST_F(EditorToolsTest, ObjectSnapperMovesOntoAColliderOfItsLayerInReach) {
    auto* hole = GameObject::Create("Hole");
    hole->SetLayer(31);
    hole->GetTransform()->SetPosition({2, 1, 0});
    hole->AddComponent<CircleCollider2D>()->SetRadius(0.05f);
    auto* other = GameObject::Create("OtherLayer");
    other->SetLayer(6);
    other->GetTransform()->SetPosition({0, 0, 0});
    other->AddComponent<CircleCollider2D>()->SetRadius(0.05f);

    auto* screw = GameObject::Create("Screw");
    screw->SetLayer(31);
    screw->AddComponent<CircleCollider2D>()->SetRadius(0.05f);  // its own collider is never the target
    auto* snapper = screw->AddComponent<ObjectSnapper>();
    // A bit mask, not a layer number. The literal is unsigned because bit 31 is the sign bit of a
    // 32-bit int. The screw is on the same layer, so the mask alone does not exclude it.
    snapper->snapLayer = 1u << 31;
    screw->GetTransform()->SetPosition({0.02f, 0, 0});
    Step();
    EXPECT_FALSE(snapper->TrySnapToTarget()) << "the collider there is on another layer";
    EXPECT_FALSE(snapper->gojToSnap);

    // 0.12 to the right of the hole's centre. The snap copies the target's position exactly, so x
    // becomes 2 and not merely a point touching the collider.
    screw->GetTransform()->SetPosition({2.12f, 1, 0});
    Step();
    EXPECT_TRUE(snapper->TrySnapToTarget());
    EXPECT_EQ(snapper->gojToSnap.Get(), hole);
    EXPECT_EQ(screw->GetTransform()->Position(), (Vector3{2, 1, 0}));

    // One unit away from the hole is out of reach. The failed try also clears the target stored by
    // the previous success.
    screw->GetTransform()->SetPosition({3, 1, 0});
    Step();
    EXPECT_FALSE(snapper->TrySnapToTarget()) << "out of reach";
    EXPECT_FALSE(snapper->gojToSnap) << "the last target is forgotten";
}

// The largest distance from a point of `original` to the outline of `simplified`.
float Deviation(const std::vector<Vector2>& original, const std::vector<Vector2>& simplified) {
    // Takes, for each original point, the distance to the nearest edge, and keeps the largest of
    // these. The measure runs one way only, from the original to the simplified outline.
    float worst = 0;
    for (Vector2 p : original) {
        float best = 1e9f;
        for (size_t i = 0; i < simplified.size(); ++i) {
            // The modulo joins the last point to the first, so the outline is treated as closed.
            Vector2 a = simplified[i], b = simplified[(i + 1) % simplified.size()];
            Vector2 ab = b - a;
            // The projection of p onto the edge as a fraction of its length, held to 0..1 so that
            // points beyond an end are measured to that corner. Neighbouring points must differ,
            // since equal ones would make the divisor zero.
            float t = std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / ab.SqrMagnitude(), 0.0f, 1.0f);
            best = std::min(best, Vector2::Distance(p, a + ab * t));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

TEST_F(EditorToolsTest, OptimizeSimplifiesEachPathWithinItsToleranceAndTheColliderStillBuilds) {
    // A convex octagon traced with a few nearly straight extra points on its long edges.
    const std::vector<Vector2> traced = {{0, 0}, {1, -0.02f}, {2, 0}, {2.5f, 0.5f},  {2.5f, 1.5f},
                                         {2, 2}, {1, 2.03f},  {0, 2}, {-0.5f, 1.5f}, {-0.5f, 0.5f}};
    auto* go = GameObject::Create("Bar");
    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->SetPathCount(2);
    // Leaves out the last two of the ten traced points. The extra points at (1, -0.02) and (1,
    // 2.03) are both among the eight that remain.
    poly->SetPath(0, std::vector<Vector2>(traced.begin(), traced.begin() + 8));  // 8 points: usable
    poly->SetPath(1, {{3, 0}, {4, 0}, {3.5f, 1}});
    ASSERT_EQ(poly->ShapeCount(), 2);

    struct Case {
        float tolerance;
        size_t points;  // of path 0
    };
    // The extra points lie 0.02 and 0.03 off their edges. A tolerance of 0.01 is below both, so
    // all 8 stay; 0.05 is above both, so 6 are left. Zero and negative tolerances drop nothing.
    for (Case c : {Case{0, 8}, Case{-1, 8}, Case{0.01f, 8}, Case{0.05f, 6}}) {
        SCOPED_TRACE(c.tolerance);
        // Optimize rewrites the collider's own paths, so path 0 is restored before every case.
        poly->SetPath(0, std::vector<Vector2>(traced.begin(), traced.begin() + 8));
        PolygonColliderExtension::Optimize(*poly, c.tolerance);
        EXPECT_EQ(poly->GetPath(0).size(), c.points);
        // The bound treats a negative tolerance as 0, and the extra 1e-5 allows for float
        // rounding.
        EXPECT_LE(Deviation(std::vector<Vector2>(traced.begin(), traced.begin() + 8), poly->GetPath(0)),
                  std::max(c.tolerance, 0.0f) + 1e-5f);
        EXPECT_EQ(poly->GetPath(1).size(), 3u) << "a triangle has nothing to drop";
        EXPECT_EQ(poly->ShapeCount(), 2) << "the collider still builds";
        EXPECT_TRUE(PolygonGeometry::IsUsableConvexPart(poly->GetPath(0)));
    }

    // A tolerance larger than the shape would leave fewer than three points: that path stays whole.
    PolygonColliderExtension::Optimize(*poly, 100);
    EXPECT_EQ(poly->GetPath(1).size(), 3u);
    EXPECT_EQ(poly->ShapeCount(), 2);

    // The reduction itself, on the ten-point trace: the near-straight points go, the corners stay.
    const auto kept = PolygonColliderExtension::DouglasPeucker(traced, 0.05f);
    EXPECT_EQ(kept.size(), 8u);
    EXPECT_EQ(kept.front(), traced.front());
    EXPECT_EQ(kept.back(), traced.back());
    EXPECT_LE(Deviation(traced, kept), 0.05f + 1e-5f);
}

TEST_F(EditorToolsTest, SmoothingResamplesEachSegmentAlongACurveAndKeepsTheEndPoints) {
    auto* go = GameObject::Create("Wire");
    auto* smoother = go->AddComponent<LineRendererSmoother>();
    EXPECT_EQ(smoother->InitialState.size(), 1u);
    EXPECT_EQ(smoother->SmoothingLength, 2.0f);
    EXPECT_EQ(smoother->SmoothingSections, 10);
    smoother->Line = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    smoother->SmoothingLength = 1;
    smoother->Smooth();
    const auto& line = smoother->Line;
    // Two segments with ten samples each, plus the end point: 2 * 10 + 1 = 21. Segment k therefore
    // starts at index 10k, which places the corner at index 10.
    ASSERT_EQ(line.size(), 21u) << "ten points per segment and the last point";
    EXPECT_EQ(line.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(line.back(), (Vector3{4, 4, 0}));
    EXPECT_EQ(line[10], (Vector3{4, 0, 0})) << "each segment's curve starts at its point";
    // The original points are written out again because Smooth has replaced Line with the samples.
    const auto curves = LineRendererSmoother::Curves({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, 1);
    ASSERT_EQ(curves.size(), 2u);
    // Index 5 is the fifth of ten steps on the first segment, so its curve parameter is 5 / 10 =
    // 0.5.
    EXPECT_EQ(line[5], curves[0].GetPoint(0.5f));
    // The corner is smooth: the curve enters and leaves it along one direction,
    // the one from the point before it to the point after it, at the handle length.
    const Vector3 in = curves[0].Points[3] - curves[0].Points[2];
    const Vector3 out = curves[1].Points[1] - curves[1].Points[0];
    // The neighbours of the corner are (0, 0) and (4, 4), so the direction is the diagonal. At
    // handle length 1 each component is the square root of 0.5, about 0.707.
    EXPECT_NEAR(in.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(in.y, std::sqrt(0.5f), 1e-5f);
    // Equal vectors mean equal direction and equal length, so the line has no kink where the two
    // curves meet.
    EXPECT_NEAR(Vector3::Distance(in, out), 0.0f, 1e-5f);

    smoother->Line = {{1, 1, 0}};
    smoother->Smooth();
    EXPECT_EQ(smoother->Line.size(), 1u) << "a single point has no segment to smooth";
}

}  // namespace
