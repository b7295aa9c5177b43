/*
 * Checks angles, stepping, length limits and normalising for the 2D and 3D vectors, with attention
 * to zero lengths, where a plain division would give NaN.
 */
#include <gtest/gtest.h>

#include "engine/math/Vector.h"

using engine::Vector2;
using engine::Vector3;

TEST(Vector, AnglesBetweenDirections) {
    struct Case {
        Vector2 from, to;
        float angle, signedAngle;
    };
    // Counter-clockwise turns are positive, and exactly opposite directions give +180. A zero
    // vector has no direction, so its angle is 0.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90, 90},  {{1, 0}, {0, -1}, 90, -90}, {{1, 0}, {-1, 0}, 180, 180},
        {{2, 2}, {1, 1}, 0, 0},    {{0, 0}, {1, 0}, 0, 0},     {{1, 0}, {1, 1}, 45, 45},
        {{0, 1}, {1, 0}, 90, -90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
    }
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90, 1e-3f);
}

TEST(Vector, MoveTowardsStopsOnTheTargetAndClampMagnitudeKeepsTheDirection) {
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), Vector2(3, 4));
    const Vector2 step = Vector2::MoveTowards({0, 0}, {3, 4}, 1);
    EXPECT_NEAR(step.x, 0.6f, 1e-6f);
    EXPECT_NEAR(step.y, 0.8f, 1e-6f);
    // Distance and step are both zero here, so the target must come back without dividing by the
    // distance.
    EXPECT_EQ(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), Vector3(1, 1, 1));

    const Vector2 c = Vector2::ClampMagnitude({30, 40}, 5);
    EXPECT_NEAR(c.x, 3, 1e-5f);
    EXPECT_NEAR(c.y, 4, 1e-5f);
    EXPECT_EQ(Vector2::ClampMagnitude({1, 1}, 5), Vector2(1, 1));
}

TEST(Vector, NormalisingATinyVectorGivesZero) {
    // Below a small length the result is the zero vector, not a unit vector built from rounding
    // noise.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2());
    Vector3 v(0, 0, 2);
    v.Normalize();
    EXPECT_EQ(v, Vector3(0, 0, 1));
    // The order of operands matters: swapping them flips the sign of the result.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
}
