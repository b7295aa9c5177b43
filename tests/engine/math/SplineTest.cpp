#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Spline.h"

using engine::Spline;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 got, Vector3 want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// The smallest and largest distance between consecutive points at equal steps of t.
std::pair<float, float> StepRange(const Spline& s, int steps) {
    float lo = 1e30f, hi = 0;
    Vector3 prev = s.PointAt(0);
    for (int i = 1; i <= steps; ++i) {
        const Vector3 p = s.PointAt(static_cast<float>(i) / static_cast<float>(steps));
        const float d = (p - prev).magnitude();
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        prev = p;
    }
    return {lo, hi};
}

}  // namespace

TEST(Spline, StraightPathRunsThroughEveryNodeByLength) {
    const Spline s({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, true);
    EXPECT_EQ(s.nodeCount(), 3);
    EXPECT_NEAR(s.length(), 7, 1e-5f);
    struct Case {
        float t;
        Vector3 p;
    };
    const Case cases[] = {{0, {0, 0, 0}},       {3.0f / 7, {3, 0, 0}}, {0.5f, {3, 0.5f, 0}},
                          {1, {3, 4, 0}},       {-2, {0, 0, 0}},       {5, {3, 4, 0}},
                          {1.0f / 7, {1, 0, 0}}};
    for (const Case& c : cases) ExpectNear(s.PointAt(c.t), c.p, 1e-5f);
}

TEST(Spline, CurvedPathWithRepeatedEndsPassesThroughEveryPoint) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 1, 0}};
    const Spline s(Spline::WithRepeatedEnds(points));
    EXPECT_EQ(s.nodeCount(), 6);
    ExpectNear(s.PointAt(0), points.front(), 1e-5f);
    ExpectNear(s.PointAt(1), points.back(), 1e-4f);
    for (const Vector3& p : {points[1], points[2]}) {
        float nearest = 1e30f;
        for (int i = 0; i <= 4000; ++i)
            nearest = std::min(nearest, (s.PointAt(i / 4000.0f) - p).magnitude());
        EXPECT_LT(nearest, 0.01f) << p.x;
    }
    // Longer than the chords, but not by much for a gentle path.
    const float chords = 2 * std::sqrt(8.0f) + std::sqrt(5.0f);
    EXPECT_GT(s.length(), chords);
    EXPECT_LT(s.length(), chords * 1.2f);
}

TEST(Spline, CurvedPathUsesItsEndNodesOnlyAsControls) {
    // Without repeated ends the curve runs from the second node to the last but one.
    const Spline s({{-5, 9, 0}, {0, 0, 0}, {1, 0, 0}, {9, 9, 0}});
    ExpectNear(s.PointAt(0), {0, 0, 0}, 1e-5f);
    ExpectNear(s.PointAt(1), {1, 0, 0}, 1e-4f);
}

TEST(Spline, ArcLengthParameterGivesConstantSpeedOnASemicircle) {
    // Nodes every 22.5° on the unit circle from 0° to 180°, plus one control node beyond each
    // end: the curve is close to the half circle, walked at constant speed.
    std::vector<Vector3> nodes;
    for (int i = -1; i <= 9; ++i) {
        const float a = static_cast<float>(i) * 22.5f * 3.14159265f / 180;
        nodes.push_back({std::cos(a), std::sin(a), 2});
    }
    const Spline s(nodes);
    EXPECT_NEAR(s.length(), 3.14159265f, 0.01f);
    struct Case {
        float t, degrees;
    };
    for (const Case& c : {Case{0.25f, 45}, Case{0.5f, 90}, Case{0.75f, 135}}) {
        const float a = c.degrees * 3.14159265f / 180;
        ExpectNear(s.PointAt(c.t), {std::cos(a), std::sin(a), 2}, 0.01f);
    }
    const auto [lo, hi] = StepRange(s, 200);
    EXPECT_LT(hi / lo, 1.02f);
}

TEST(Spline, CurvedPathWithUnevenNodesStillMovesAtConstantSpeed) {
    // Far-apart and close nodes side by side: a plain parameter would rush through the long
    // segment and crawl through the short ones.
    const Spline s(Spline::WithRepeatedEnds({{0, 0, 0}, {10, 3, 0}, {10.5f, 3, 0}, {11, 2, 0}}));
    const auto [lo, hi] = StepRange(s, 100);
    EXPECT_LT(hi / lo, 1.05f);
    EXPECT_NEAR(static_cast<float>(100) * (lo + hi) / 2, s.length(), s.length() * 0.03f);
}

TEST(Spline, SmallAndDegenerateInputsStayFinite) {
    EXPECT_EQ(Spline().PointAt(0.5f), Vector3());
    EXPECT_EQ(Spline().length(), 0);
    ExpectNear(Spline({{2, 3, 4}}).PointAt(0.7f), {2, 3, 4}, 0);

    // Two or three nodes curved: the ends are repeated for them, so the curve meets them all.
    const Spline two({{0, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(two.length(), 4, 1e-3f);
    ExpectNear(two.PointAt(0.5f), {2, 0, 0}, 1e-3f);
    const Spline three({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    ExpectNear(three.PointAt(0), {0, 0, 0}, 1e-5f);
    ExpectNear(three.PointAt(0.5f), {1, 1, 0}, 1e-3f);
    ExpectNear(three.PointAt(1), {2, 0, 0}, 1e-4f);

    // Repeated nodes inside the path and a path of one point repeated.
    const Spline repeats({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}});
    for (int i = 0; i <= 20; ++i) {
        const Vector3 p = repeats.PointAt(i / 20.0f);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
    }
    const Spline still({{5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}});
    EXPECT_EQ(still.length(), 0);
    ExpectNear(still.PointAt(0.3f), {5, 5, 0}, 0);
    ExpectNear(Spline({{1, 1, 0}, {2, 2, 0}}).PointAt(NAN), {1, 1, 0}, 1e-5f);
}
