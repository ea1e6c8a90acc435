/*
 * Runs punch, shake and path tweens on real transforms and samples the result after each small
 * step of simulated time. Punches and shakes must stay within their strength and land exactly on
 * the starting value. Paths must touch their points, move at even speed and turn the object along
 * the direction of travel. Step drives the tweens through the engine fixture, so a position is
 * only worth reading after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/TweenShortcuts.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TweenEffectsTest : public testsupport::EngineFixture {
protected:
    Transform* Make(const std::string& name) { return GameObject::Create(name)->GetTransform(); }
};

struct PunchCase {
    int vibrato;
    float elasticity;
    float duration;
};

TEST_F(TweenEffectsTest, PunchSwingsAndComesBackToItsStart) {
    const PunchCase cases[] = {{5, 1.0f, 0.2f}, {10, 0.5f, 1.0f}, {10, 0.0f, 0.5f}, {1, 1.0f, 0.3f}};
    for (const PunchCase& c : cases) {
        // Packs the case into one number for failure messages: vibrato 5 with elasticity 1 reads
        // 510.
        SCOPED_TRACE(c.vibrato * 100 + static_cast<int>(c.elasticity * 10));
        Transform* t = Make("icon");
        t->SetLocalScale({1, 1, 1});
        t->SetLocalPosition({2, 3, 0});
        Tweens::PunchScale(t, {0.1f, 0.1f, 0.1f}, c.duration, c.vibrato, c.elasticity);
        Tweens::PunchPosition(t, {1, 0, 0}, c.duration, c.vibrato, c.elasticity);
        float maxX = 2, minX = 2;
        for (int i = 0; i < 100; ++i) {
            // A hundred steps of a ninetieth of the duration run past the end, so the checks after
            // the loop see a finished punch.
            Step(1, c.duration / 90.0);
            maxX = std::max(maxX, t->LocalPosition().x);
            minX = std::min(minX, t->LocalPosition().x);
        }
        EXPECT_EQ(t->LocalScale(), (Vector3{1, 1, 1}));
        EXPECT_EQ(t->LocalPosition(), (Vector3{2, 3, 0}));
        // The start is x = 2 and the punch is 1, so the peak must lie above 2.5, a real swing, and
        // no higher than 3.
        EXPECT_GT(maxX, 2.5f);
        EXPECT_LE(maxX, 3.0f + 1e-5f);
        // Without elasticity the punch never swings past its start.
        if (c.elasticity == 0) {
            EXPECT_GE(minX, 2.0f - 1e-5f);
        }
    }
}

TEST_F(TweenEffectsTest, ShakeStaysWithinItsStrengthEndsWhereItStartedAndFollowsTheInjectedStream) {
    auto run = [&](uint32_t seed) {
        RandomStream stream(seed);
        // The manager is given the address of a local stream, so it must be cleared again before
        // this lambda returns.
        TweenManager::SetRandomStream(&stream);
        Transform* t = Make("screw");
        t->SetLocalPosition({1, 1, 5});
        Tweens::ShakePosition(t, 0.2f, 0.15f, 40, 90, true);
        std::vector<Vector3> seen;
        float farthest = 0;
        for (int i = 0; i < 20; ++i) {
            // Twenty steps of 0.0125 s make 0.25 s, which outlasts the 0.2 s shake.
            Step(1, 0.2 / 16);
            seen.push_back(t->LocalPosition());
            Vector3 d = t->LocalPosition() - Vector3{1, 1, 5};
            farthest = std::max(farthest, std::max(std::fabs(d.x), std::fabs(d.y)));
            EXPECT_FLOAT_EQ(t->LocalPosition().z, 5.0f);  // a plain strength leaves depth alone
        }
        EXPECT_EQ(t->LocalPosition(), (Vector3{1, 1, 5}));
        EXPECT_GT(farthest, 0.01f);
        EXPECT_LE(farthest, 0.15f + 1e-5f);
        TweenManager::SetRandomStream(nullptr);
        return seen;
    };
    // The whole sampled track is compared, so equal seeds must repeat each position exactly, not
    // just the end.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));

    // A rotation shake and one on a UI position end where they started too.
    auto* rt = static_cast<RectTransform*>(GameObject::CreateUI("board")->GetTransform());
    rt->anchoredPosition = {10, 20};
    Transform* t = Make("bar");
    t->SetLocalEulerAngles({0, 0, 30});
    Tweens::ShakeAnchorPos(rt, 0.5f, {5, 5}, 20, 90, false);
    Tweens::ShakeRotation(t, 0.5f, {0, 0, 15});
    Step(10, 0.06);
    EXPECT_EQ(rt->anchoredPosition, (Vector2{10, 20}));
    EXPECT_EQ(t->LocalEulerAngles(), (Vector3{0, 0, 30}));
}

// Returns the distance from p to the nearest sample; with no samples it returns the huge starting
// value, which fails the caller's check.
float ClosestApproach(const std::vector<Vector3>& samples, Vector3 p) {
    float best = 1e9f;
    for (const Vector3& s : samples)
        best = std::min(best, Vector3::Distance(s, p));
    return best;
}

TEST_F(TweenEffectsTest, PathPassesThroughEveryPointAndEndsOnTheLast) {
    for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
        SCOPED_TRACE(static_cast<int>(type));
        Transform* t = Make("key");
        t->SetPosition({0, 0, 0});
        std::vector<Vector3> points{{2, -2, 0}, {5, 1, 0}, {3, 4, 0}};
        PathOptions options;
        options.type = type;
        Tween tw = Tweens::Path(t, points, 1.0f, options).SetEase(Ease::Linear);
        std::vector<Vector3> samples;
        // The straight path is about 10.7 units long, so a thousand steps put samples about 0.011
        // apart, well inside the 0.02 tolerance used below.
        for (int i = 0; i < 1000; ++i) {
            Step(1, 0.001);
            samples.push_back(t->Position());
        }
        for (const Vector3& p : points)
            EXPECT_LT(ClosestApproach(samples, p), 0.02f);
        EXPECT_EQ(t->Position(), points.back());
        EXPECT_FALSE(tw.IsActive());
    }
}

TEST_F(TweenEffectsTest, PathTravelsAtEvenSpeedAndCanFaceAlongItself) {
    Transform* t = Make("key");
    t->SetPosition({0, 0, 0});
    PathOptions options;
    options.type = PathType::Linear;
    options.orientation = PathOrientation::Facing2D;
    // Up 3, then left 3: half way in time is the corner.
    Tweens::Path(t, {{0, 3, 0}, {-3, 3, 0}}, 1.0f, options).SetEase(Ease::Linear);
    Step(1, 0.25);
    // The path is 6 units long, so a quarter of the time covers 1.5 of them, still on the upward
    // leg, where the heading is 90 degrees.
    EXPECT_NEAR(t->Position().y, 1.5f, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, t->EulerAngles().z), 90.0f, 0.01f);
    Step(2, 0.25);
    EXPECT_NEAR(t->Position().x, -1.5f, 1e-4f);
    // Heading left may come out as 180 or -180, which are the same direction, hence the absolute
    // value.
    EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(0, t->EulerAngles().z)), 180.0f, 0.01f);

    // Facing with the object's up axis as its nose, on a relative path.
    Transform* k = Make("key2");
    k->SetPosition({1, 1, 0});
    options.forwardAxis = Vector3::Up();
    // Relative points are offsets from the start: {1, 1, 0} plus {2, 0, 0} ends at {3, 1, 0}, with
    // x = 2 half way.
    Tweens::Path(k, {{2, 0, 0}}, 0.5f, options).SetRelative().SetEase(Ease::Linear);
    Step(1, 0.25);
    EXPECT_NEAR(k->Position().x, 2.0f, 1e-4f);
    // Travelling right with the up axis as the nose takes a quarter turn clockwise, so z is -90.
    EXPECT_NEAR(Mathf::DeltaAngle(0, k->EulerAngles().z), -90.0f, 0.01f);
    Step(1, 0.25);
    EXPECT_EQ(k->Position(), (Vector3{3, 1, 0}));
}

}  // namespace
