/*
 * Checks the scalar maths helpers: tolerant comparison, rounding, angles in degrees, interpolation
 * and smoothed following. The simple helpers are compared with tables of known results. SmoothDamp
 * keeps its state in a velocity that the caller passes back in on each step, so its tests run many
 * steps and compare the path with the closed formula of a damped spring.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector2;

TEST(Mathf, ApproximatelyUsesARelativeToleranceWithATinyFloor) {
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},                             // a float step apart
        {1.0f, 1.00001f, false},    {1e6f, 1e6f + 0.5f, true},  // a millionth of a million is 1
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 1e-45f, true},       // the smallest denormal
        {0.0f, 1e-40f, false},      {0.0f, -0.0f, true},
        {0.0f, 1e-6f, false},  // a time scale of 1e-6 is not paused
        {-3.0f, -3.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // The tolerance must not depend on which argument comes first, so each pair is tried both
        // ways round.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour) {
    // Functions such as std::nearbyint follow the current rounding mode, and the table below holds
    // only for round-to-nearest, so the test stops here in any other mode.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    struct Case {
        float v;
        int rounded;
    };
    const Case cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4},  {-2.5f, -2},
                          {-3.5f, -4}, {2.49f, 2}, {2.51f, 3}, {-0.4f, 0}, {1234.5f, 1234}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.rounded) << c.v;
        // Rounding -0.4 may give negative zero, which still compares equal to 0.
        EXPECT_EQ(Mathf::RoundHalfEven(c.v), static_cast<float>(c.rounded)) << c.v;
    }
    // Flooring goes down and not towards zero, so -0.5 becomes -1 where a cast would give 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
}

TEST(Mathf, AngleHelpersTakeTheShorterWay) {
    struct Delta {
        float from, to, delta;
    };
    // Differences lie above -180 and up to 180, so a half turn comes out as +180 in either
    // direction. Whole turns drop out: 725 is two turns and 5 degrees.
    const Delta deltas[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
                            {0, 540, 180},  {90, 0, -90},  {0, 725, 5},   {-10, 10, 20}};
    for (const Delta& d : deltas)
        EXPECT_NEAR(Mathf::DeltaAngle(d.from, d.to), d.delta, 1e-4f) << d.from << "→" << d.to;

    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The gap from 350 to 10 is 20, less than the step of 30, so the result is the target as
    // given, 10 and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
    // The result is not wrapped: 350 plus half of the 20 degree gap is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);

    struct Norm {
        float in, out;
    };
    // For -1e-7, adding 360 in float arithmetic rounds to exactly 360, which is outside the
    // half-open range checked below; the expected answer is 0.
    const Norm norms[] = {{-90, 270}, {720, 0}, {360, 0}, {359.5f, 359.5f}, {-1e-7f, 0}, {450, 90}};
    for (const Norm& n : norms) {
        const float a = Mathf::NormalizeAngle(n.in);
        EXPECT_NEAR(a, n.out, 1e-4f) << n.in;
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    EXPECT_NEAR(Mathf::Atan2Deg(1, 0), 90, 1e-4f);
    EXPECT_NEAR(Mathf::Atan2Deg(-1, -1), -135, 1e-4f);
}

TEST(Mathf, SlerpOfScreenRotationsFollowsTheShorterArcAndReadsBackIn0To360) {
    struct Case {
        float from, to, t, result;
    };
    const Case cases[] = {
        {350, 10, 0.5f, 0},     // across 0, not the long way round through 180
        {10, 350, 0.25f, 5},    //
        {0, 270, 0.5f, 315},    // -90 is shorter than +270
        {0, 90, 2.0f, 90},      // t clamped
        {0, 90, -1.0f, 0},      //
        {0, 100, 0.2f, 20},     // a plane turning with RotateSpeed 10 over a 0.02 s step
        {-30, 30, 1.0f, 30},    //
        {200, 100, 0.5f, 150},  //
    };
    for (const Case& c : cases) {
        const float r = Mathf::SlerpAngle(c.from, c.to, c.t);
        // This compares plain numbers, so 359.9999 would fail where 0 is expected even though it
        // points the same way.
        EXPECT_NEAR(r, c.result, 1e-3f) << c.from << "→" << c.to << " at " << c.t;
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 360.0f);
    }
}

TEST(Mathf, ClampLerpRepeatAndPingPong) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20);
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // A range of zero width would mean dividing by zero; the answer is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_NEAR(Mathf::Repeat(-1, 360), 359, 1e-4f);
    EXPECT_NEAR(Mathf::Repeat(7.5f, 2.5f), 0, 1e-4f);
    // With length 2 the wave repeats every 4: 3 is on the way down and gives 4 - 3 = 1, and -1
    // wraps to 3, which gives 1 too.
    const float pingPong[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}};
    for (const auto& p : pingPong) EXPECT_NEAR(Mathf::PingPong(p[0], 2), p[1], 1e-4f) << p[0];
    // Zero counts as positive, so the sign is never 0.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1);
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.5f), 5, 1e-5f);
    // The shape is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, or 1.5625 on a range of
    // 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 10 * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
}

namespace {

// Runs SmoothDamp towards target for `seconds` at `fps` and returns where it got.
float Follow(float from, float target, float smoothTime, float maxSpeed, int fps, float seconds,
             bool* overshot = nullptr) {
    float x = from;
    // SmoothDamp updates this velocity through a reference, so it must live outside the loop;
    // resetting it would restart the motion from rest at each step.
    float v = 0;
    const float dt = 1.0f / static_cast<float>(fps);
    // The product may land just below a whole number, and a plain cast would then lose a step.
    const int steps = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
    for (int i = 0; i < steps; ++i) {
        const float before = x;
        x = Mathf::SmoothDamp(x, target, v, smoothTime, maxSpeed, dt);
        // The product is negative only when x has passed to the other side of the target from
        // where it began.
        if (overshot && (x - target) * (from - target) < 0) *overshot = true;
        // No step may widen the gap; the small allowance covers float rounding.
        EXPECT_LE(std::fabs(x - target), std::fabs(before - target) + 1e-6f);
    }
    return x;
}

}  // namespace

TEST(Mathf, SmoothDampClosesLikeACriticallyDampedSpring) {
    // A critically damped spring with ω = 2 / smoothTime leaves (1 + ωt)·e^(−ωt) of the gap:
    // 41 % after one smoothing time, 1.7 % after three.
    bool overshot = false;
    const float afterOne = Follow(0, 10, 0.3f, Mathf::Infinity, 60, 0.3f, &overshot);
    EXPECT_NEAR((10 - afterOne) / 10, 3 * std::exp(-2.0f), 0.02f);
    const float afterThree = Follow(0, 10, 0.3f, Mathf::Infinity, 60, 0.9f, &overshot);
    // Three smoothing times make ωt = 6, hence the factor 1 + 6.
    EXPECT_NEAR((10 - afterThree) / 10, 7 * std::exp(-6.0f), 0.01f);
    EXPECT_FALSE(overshot);
    EXPECT_NEAR(Follow(0, 10, 0.3f, Mathf::Infinity, 60, 5.0f), 10, 1e-3f);

    // Coming from the other side works the same.
    EXPECT_NEAR(Follow(10, 0, 0.3f, Mathf::Infinity, 60, 0.3f), 10 * 3 * std::exp(-2.0f), 0.2f);
}

TEST(Mathf, SmoothDampHardlyDependsOnTheFrameRate) {
    // The same half second takes 15 steps here and 72 at 144 frames per second.
    const float at30 = Follow(0, 10, 0.3f, Mathf::Infinity, 30, 0.5f);
    const float at144 = Follow(0, 10, 0.3f, Mathf::Infinity, 144, 0.5f);
    EXPECT_NEAR(at30, at144, 0.1f);
}

TEST(Mathf, SmoothDampHonoursTheSpeedLimitAndAZeroStep) {
    // From 100 m away with a 2 m/s limit, one second covers at most about 2 m.
    const float x = Follow(0, 100, 0.3f, 2.0f, 60, 1.0f);
    // The lower bound catches a limit that holds the value back far more than it should.
    EXPECT_GT(x, 1.0f);
    EXPECT_LE(x, 2.05f);

    // A zero step must leave position and velocity untouched; working out a velocity by dividing
    // by the step would give NaN or infinity.
    float v = 3;
    EXPECT_EQ(Mathf::SmoothDamp(4, 10, v, 0.3f, Mathf::Infinity, 0), 4);
    EXPECT_EQ(v, 3);
}

TEST(Mathf, SmoothDampOfAPointMovesStraightAtItsTargetAndStops) {
    Vector2 p(0, 0);
    Vector2 v;
    const Vector2 target(3, 4);
    for (int i = 0; i < 600; ++i) {
        p = Mathf::SmoothDamp(p, target, v, 0.3f, Mathf::Infinity, 1.0f / 60);
        // On the segment from the start to the target, never beyond it.
        EXPECT_NEAR(p.x * 4 - p.y * 3, 0, 1e-4f);
        EXPECT_LE(p.magnitude(), 5.0f + 1e-4f);
        // Index 17 is the 18th step, and 18 / 60 = 0.3 s is one smoothing time, so the remaining
        // share of the 5 unit distance matches the scalar case.
        if (i == 17) {
            EXPECT_NEAR((target - p).magnitude() / 5, 3 * std::exp(-2.0f), 0.02f);
        }
    }
    EXPECT_NEAR((target - p).magnitude(), 0, 1e-3f);

    // A speed limit applies to the length of the step, not to each axis.
    p = Vector2();
    // The old velocity must be cleared, or the new run would not start from rest.
    v = Vector2();
    for (int i = 0; i < 60; ++i)
        p = Mathf::SmoothDamp(p, Vector2(300, 400), v, 0.3f, 5.0f, 1.0f / 60);
    // One second at 5 units per second covers about 5. Limiting each axis separately would allow
    // up to 5 * √2, about 7.07, and fail here.
    EXPECT_LE(p.magnitude(), 5.1f);
    EXPECT_GT(p.magnitude(), 2.5f);
}
