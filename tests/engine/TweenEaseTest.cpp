/*
 * Checks EvaluateEase in three ways: against a table of sampled values, against the mirror
 * relations within a curve family, and against the polynomial of the back curve. The table pins
 * down each curve's shape at three points and its ends. The mirror test then compares curves with
 * one another at times the table doesn't hold. The tests are plain function calls with no shared
 * state, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/TweenEase.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

struct EaseCase {
    Ease ease;
    float at25, at50, at75;
};

// Reference values of the standard curves at a quarter, half and three quarters.
const EaseCase CASES[] = {
    {Ease::Linear, 0.250000f, 0.500000f, 0.750000f},      {Ease::InSine, 0.076120f, 0.292893f, 0.617317f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.923880f},     {Ease::InOutSine, 0.146447f, 0.500000f, 0.853553f},
    {Ease::InQuad, 0.062500f, 0.250000f, 0.562500f},      {Ease::OutQuad, 0.437500f, 0.750000f, 0.937500f},
    {Ease::InOutQuad, 0.125000f, 0.500000f, 0.875000f},   {Ease::InCubic, 0.015625f, 0.125000f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875000f, 0.984375f},    {Ease::InOutCubic, 0.062500f, 0.500000f, 0.937500f},
    {Ease::InQuart, 0.003906f, 0.062500f, 0.316406f},     {Ease::OutQuart, 0.683594f, 0.937500f, 0.996094f},
    {Ease::InOutQuart, 0.031250f, 0.500000f, 0.968750f},  {Ease::InQuint, 0.000977f, 0.031250f, 0.237305f},
    {Ease::OutQuint, 0.762695f, 0.968750f, 0.999023f},    {Ease::InOutQuint, 0.015625f, 0.500000f, 0.984375f},
    {Ease::InExpo, 0.005524f, 0.031250f, 0.176777f},      {Ease::OutExpo, 0.823223f, 0.968750f, 0.994476f},
    {Ease::InOutExpo, 0.015625f, 0.500000f, 0.984375f},   {Ease::InCirc, 0.031754f, 0.133975f, 0.338562f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},     {Ease::InOutCirc, 0.066987f, 0.500000f, 0.933013f},
    {Ease::InBack, -0.064137f, -0.087698f, 0.182590f},    {Ease::OutBack, 0.817410f, 1.087697f, 1.064137f},
    {Ease::InOutBack, -0.099682f, 0.500000f, 1.099682f},  {Ease::InElastic, -0.005524f, -0.015625f, 0.088388f},
    {Ease::OutElastic, 0.911612f, 1.015625f, 1.005524f},  {Ease::InOutElastic, 0.011969f, 0.500000f, 0.988031f},
    {Ease::InBounce, 0.027344f, 0.234375f, 0.527344f},    {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    {Ease::InOutBounce, 0.117188f, 0.500000f, 0.882812f},
};

TEST(TweenEaseTest, KnownValuesAndExactEnds) {
    for (const EaseCase& c : CASES) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The table is rounded to six decimals, so inner samples get a small tolerance, while the
        // ends below are compared exactly.
        EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.at25, 2e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.50f), c.at50, 2e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.75f), c.at75, 2e-5f);
        // A finished tween must sit exactly on its end value, whatever the curve.
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        // Time outside 0 to 1 is clamped, so a frame that overshoots the duration still yields 1,
        // even for the back and elastic curves that leave the range midway.
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
    }
}

TEST(TweenEaseTest, OutMirrorsInAndInOutIsSymmetric) {
    // Each family's out curve is its in curve turned about the centre; in-out is point-symmetric.
    for (int family = 0; family < 10; ++family) {
        // The casts rely on the enum numbering each family as in, out, in-out, starting at 1:
        // family 0 is 1, 2, 3 and family 9 is 28, 29, 30. Reordering the enum would compare
        // unrelated curves.
        auto in = static_cast<Ease>(1 + family * 3), out = static_cast<Ease>(2 + family * 3),
             inOut = static_cast<Ease>(3 + family * 3);
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            SCOPED_TRACE(family);
            EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 1e-5f);
            EXPECT_NEAR(EvaluateEase(inOut, t) + EvaluateEase(inOut, 1.0f - t), 1.0f, 1e-5f);
        }
    }
}

TEST(TweenEaseTest, BackOvershootIsAdjustable) {
    // With no overshoot the back curve is a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
    // The default overshoot is 1.70158: 2.70158 * 0.125 - 1.70158 * 0.25 is about -0.0877, the
    // table's middle value.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f), 2.70158f * 0.125f - 1.70158f * 0.25f, 1e-6f);
}

}  // namespace
