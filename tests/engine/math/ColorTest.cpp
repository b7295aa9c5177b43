/*
 * Checks colour conversion, blending and byte rounding, then the edges, containment, clamping and
 * overlap of a rectangle. The HSV cases run as a round trip: each triple is turned into RGB, and
 * the colour that comes out is turned back and compared with the input.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

using engine::Color;
using engine::Rect;
using engine::Vector2;

TEST(Color, HueSaturationValueToRgb) {
    struct Case {
        float h, s, v;
        Color rgb;
    };
    // Hue is a fraction of a full turn, so 1/6 is yellow. For 0.33 the hue times six is 1.98,
    // which leaves red at 1 - 0.98 = 0.02.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0}},
        {1.0f / 3, 1, 1, {0, 1, 0}},
        {2.0f / 3, 1, 1, {0, 0, 1}},
        {1, 1, 1, {1, 0, 0}},  // hue wraps
        {0.5f, 1, 1, {0, 1, 1}},
        {1.0f / 6, 1, 1, {1, 1, 0}},
        {0.33f, 1, 1, {0.02f, 1, 0}},  // the cursor's green
        {0.25f, 0, 1, {1, 1, 1}},
        {0.25f, 1, 0, {0, 0, 0}},
        {0.0f, 0.5f, 0.8f, {0.8f, 0.4f, 0.4f}},
    };
    for (const Case& c : cases) {
        const Color got = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.rgb.r, 1e-4f) << c.h;
        EXPECT_NEAR(got.g, c.rgb.g, 1e-4f) << c.h;
        EXPECT_NEAR(got.b, c.rgb.b, 1e-4f) << c.h;
        EXPECT_EQ(got.a, 1);
        float h, s, v;
        Color::RGBToHSV(got, h, s, v);
        // Grey and black have no hue to recover, so those rows skip this check. Subtracting the
        // floor turns the input hue 1 into the 0 that comes back.
        if (c.s > 0 && c.v > 0) {
            EXPECT_NEAR(h, c.h - std::floor(c.h), 1e-4f);
        }
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
}

TEST(Color, LerpAndBytes) {
    const Color mid = Color::Lerp(Color::white(), Color::clear(), 0.5f);
    EXPECT_EQ(mid, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color(1.2f, 0.5f, -1, 1).R8(), 255);
    // 0.5 * 255 is 127.5, which rounds up to 128; channels outside 0 to 1 end at 255 or 0.
    EXPECT_EQ(Color(1.2f, 0.5f, -1, 1).G8(), 128);
    EXPECT_EQ(Color(1.2f, 0.5f, -1, 1).B8(), 0);
    EXPECT_EQ(Color::FromBytes(255, 0, 51).b, 0.2f);
}

TEST(Rect, EdgesContainmentAndClamping) {
    const Rect r(-10, 0, 30, 5);
    EXPECT_EQ(r.xMin(), -10);
    EXPECT_EQ(r.xMax(), 20);
    EXPECT_EQ(r.yMax(), 5);
    EXPECT_EQ(r.center(), Vector2(5, 2.5f));
    EXPECT_TRUE(r.Contains({20, 5}));  // edges count
    EXPECT_FALSE(r.Contains({20.01f, 5}));
    // A camera target beyond the limits stays on the rectangle's edge.
    EXPECT_EQ(r.ClampPoint({50, -3}), Vector2(20, 0));
    EXPECT_EQ(r.ClampPoint({1, 2}), Vector2(1, 2));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));

    // A negative size puts the origin at the far corner: x runs from 10 - 4 = 6 to 10.
    const Rect flipped(10, 10, -4, -2);
    EXPECT_EQ(flipped.xMin(), 6);
    EXPECT_EQ(flipped.yMin(), 8);
    EXPECT_TRUE(flipped.Contains({7, 9}));
    EXPECT_TRUE(r.Overlaps(Rect(19, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 0, 5, 5)));  // touching edges only
}
