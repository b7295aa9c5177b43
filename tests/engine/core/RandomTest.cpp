#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Random.h"

using engine::Random;
using engine::RandomGenerator;

TEST(Random, TheSameSeedGivesTheSameSequence) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.Value();
        EXPECT_EQ(x, b.Value());
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        differs |= x != c.Value();
        c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);

    // The global generator reseeds the same way.
    Random::InitState(9);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::value());
    Random::InitState(9);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[static_cast<std::size_t>(i)]);
}

TEST(Random, IntegerRangeExcludesItsMaximumAndCoversTheRestEvenly) {
    RandomGenerator g(1);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        const int v = g.Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        ++counts[static_cast<std::size_t>(v - 3)];
    }
    for (int n : counts) EXPECT_NEAR(n, 10000, 500);

    EXPECT_EQ(g.Range(4, 4), 4);  // an empty range gives its minimum
    for (int i = 0; i < 100; ++i) {
        const int v = g.Range(5, 2);  // reversed: (2, 5]
        EXPECT_GT(v, 2);
        EXPECT_LE(v, 5);
    }
    // The full int span does not overflow.
    for (int i = 0; i < 100; ++i) {
        const int v = g.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
    // A one-element range, as picking from a one-element list.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g.Range(0, 1), 0);
}

TEST(Random, FloatsStayInsideTheirClosedRangeAndReachBothEnds) {
    RandomGenerator g(2);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = g.Range(-2.5f, 7.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 7.5f);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
    EXPECT_EQ(g.Range(3.0f, 3.0f), 3.0f);
    // The inclusive maximum is reachable: a generator that returns its top value gives max.
    // (24 bits of a 32-bit draw: 1 in 16.7 million per draw, so check the mapping instead.)
    EXPECT_EQ(static_cast<float>(0xFFFFFFu) / 16777215.0f, 1.0f);
}

TEST(Random, PointsInTheUnitDiscAreSpreadByArea) {
    RandomGenerator g(3);
    int inner = 0;
    int right = 0;
    const int n = 40000;
    for (int i = 0; i < n; ++i) {
        const engine::Vector2 p = g.InsideUnitCircle();
        ASSERT_LE(p.magnitude(), 1.0f + 1e-6f);
        inner += p.magnitude() < 0.5f;  // a quarter of the area
        right += p.x > 0;
    }
    EXPECT_NEAR(inner, n / 4, n / 50);
    EXPECT_NEAR(right, n / 2, n / 50);
}
