#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EaseInOutHasFlatEndsAndTheSmoothStepShape) {
    // The boost curve of a plane: 0 → MaxSpeed over CurveDuration.
    const AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 4, 10);
    struct Case {
        float t, v;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1.5625f}, {2, 5}, {3, 8.4375f}, {4, 10}, {9, 10}};
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-4f) << k.t;
    // Flat ends: a small step from either end hardly moves.
    EXPECT_LT(c.Evaluate(0.01f), 1e-3f);
    EXPECT_GT(c.Evaluate(3.99f), 10 - 1e-3f);
}

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangents) {
    // Tangents matching the chord give a straight line.
    const AnimationCurve line{Keyframe(0, 0, 0, 2), Keyframe(1, 2, 2, 0)};
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-5f);
    // Rising out of the first key and falling into the second: a hump of height 0.5 at the
    // middle (h10 = 1/8 of the out slope 2, minus h11 = −1/8 of the in slope −2).
    const AnimationCurve hump{Keyframe(0, 0, 0, 2), Keyframe(1, 0, -2, 0)};
    EXPECT_NEAR(hump.Evaluate(0.5f), 0.5f, 1e-5f);
    // Tangents are per unit of time, so a longer segment scales them.
    const AnimationCurve wide{Keyframe(0, 0, 0, 2), Keyframe(4, 8, 2, 0)};
    EXPECT_NEAR(wide.Evaluate(1), 2, 1e-4f);
    // An infinite tangent holds the value until the next key.
    const AnimationCurve step{Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5, 0, 0)};
    EXPECT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_EQ(step.Evaluate(1), 5);
    // Three keys: each segment uses its own pair.
    const AnimationCurve three = AnimationCurve{Keyframe(2, 4), Keyframe(0, 0), Keyframe(1, 4)};
    EXPECT_EQ(three.keys().front().time, 0);  // sorted on construction
    EXPECT_NEAR(three.Evaluate(1.5f), 4, 1e-5f);
    EXPECT_NEAR(three.Evaluate(0.5f), 2, 1e-5f);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
    const AnimationCurve one{Keyframe(2, 7)};
    EXPECT_EQ(one.Evaluate(0), 7);
    EXPECT_EQ(one.Evaluate(5), 7);
    EXPECT_EQ(AnimationCurve::EaseInOut(1, 3, 1, 9).Evaluate(0), 9);
}

TEST(AnimationCurve, MovingTheLastKeyStretchesTheCurveKeepingValueAndTangents) {
    // A pitch curve authored over 0 … 1, stretched to a plane's 4 s boost.
    AnimationCurve pitch{Keyframe(0, 0, 0, 1), Keyframe(1, 0.5f, 0.25f, 0)};
    Keyframe last = pitch.keys().back();
    last.time = 4;
    EXPECT_EQ(pitch.MoveKey(pitch.length() - 1, last), 1);
    ASSERT_EQ(pitch.length(), 2);
    EXPECT_EQ(pitch[1], Keyframe(4, 0.5f, 0.25f, 0));
    EXPECT_NEAR(pitch.Evaluate(4), 0.5f, 1e-6f);
    EXPECT_NEAR(pitch.Evaluate(10), 0.5f, 1e-6f);
    EXPECT_GT(pitch.Evaluate(2), pitch.Evaluate(1));

    // Moving a key past another keeps time order; onto another key's time is refused.
    AnimationCurve c{Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)};
    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 9)), 2);
    EXPECT_EQ(c[0].time, 1);
    EXPECT_EQ(c[2], Keyframe(3, 9));
    EXPECT_EQ(c.MoveKey(0, Keyframe(2, 0)), -1);
    EXPECT_EQ(c.MoveKey(5, Keyframe(7, 0)), -1);
    EXPECT_EQ(c.length(), 3);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesATakenTime) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(2, 20), 2);
    EXPECT_EQ(c.AddKey(1, 99), -1);
    EXPECT_EQ(c[1].value, 10);
    c.RemoveKey(1);
    c.RemoveKey(9);
    EXPECT_EQ(c.length(), 2);
}
