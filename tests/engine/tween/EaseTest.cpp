/*
 * Runs the easing curves through Ease::Evaluate, mostly by looping over Ease::kAll, so a curve
 * added to that list is tested without a new case. General rules (end points, clamping, symmetry,
 * overshoot) apply to the whole list, while a table of hand-computed values pins the exact shape
 * of selected curves. Rules that hold for only some curves are chosen by the text of Ease::Name,
 * so renaming a curve can change what is checked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::EaseType;
namespace Ease = engine::Ease;

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsOutside) {
    for (EaseType type : Ease::kAll) {
        SCOPED_TRACE(std::string(Ease::Name(type)));
        EXPECT_FLOAT_EQ(Ease::Evaluate(type, 0), 0);
        EXPECT_FLOAT_EQ(Ease::Evaluate(type, 1), 1);
        EXPECT_FLOAT_EQ(Ease::Evaluate(type, -3), 0);
        EXPECT_FLOAT_EQ(Ease::Evaluate(type, 7), 1);
        // NaN fails every ordered comparison, so a clamp made only of t < 0 and t > 1 would let it
        // through; it must give the start value.
        EXPECT_FLOAT_EQ(Ease::Evaluate(type, std::nanf("")), 0);
        // Continuous near both ends: no jump at the clamps.
        EXPECT_NEAR(Ease::Evaluate(type, 1e-4f), 0, 1e-2f);
        EXPECT_NEAR(Ease::Evaluate(type, 1 - 1e-4f), 1, 1e-2f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        EaseType type;
        float t;
        float value;
    };
    // The InOut rows are worked from their own half: QuadInOut at 0.25 is 2 * 0.25^2 = 0.125, and
    // QuartInOut at 0.75 is 1 - 8 * 0.25^4 = 0.96875.
    const Case cases[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::QuadIn, 0.5f, 0.25f},
        {EaseType::QuadOut, 0.5f, 0.75f},
        {EaseType::QuadInOut, 0.25f, 0.125f},
        {EaseType::CubicIn, 0.5f, 0.125f},
        {EaseType::CubicOut, 0.5f, 0.875f},
        {EaseType::CubicInOut, 0.25f, 0.0625f},
        {EaseType::QuartIn, 0.5f, 0.0625f},
        {EaseType::QuartOut, 0.5f, 0.9375f},
        {EaseType::QuartInOut, 0.75f, 0.96875f},
        {EaseType::SineIn, 0.5f, 1 - std::sqrt(0.5f)},
        {EaseType::SineOut, 0.5f, std::sqrt(0.5f)},
        {EaseType::SineInOut, 0.25f, (1 - std::sqrt(0.5f)) / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.value, 1e-5f) << Ease::Name(c.type);
}

TEST(Ease, InOutEasesAreSymmetricAndOnlyBackOvershoots) {
    for (EaseType type : Ease::kAll) {
        SCOPED_TRACE(std::string(Ease::Name(type)));
        const std::string_view name = Ease::Name(type);
        if (name.ends_with("InOut")) {
            EXPECT_NEAR(Ease::Evaluate(type, 0.5f), 0.5f, 1e-5f);
            for (float t = 0; t <= 1; t += 0.05f)
                EXPECT_NEAR(Ease::Evaluate(type, t) + Ease::Evaluate(type, 1 - t), 1, 1e-4f);
        }
        // Starting at the limits of the normal range means these two move only when the curve
        // leaves 0..1.
        float lowest = 0;
        float highest = 1;
        float previous = 0;
        bool monotonic = true;
        for (int i = 1; i <= 200; ++i) {
            const float v = Ease::Evaluate(type, i / 200.f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            if (v < previous - 1e-6f) monotonic = false;
            previous = v;
        }
        const bool back = name.starts_with("Back");
        // An equality, so it works both ways: a Back curve that never turned round would fail too.
        EXPECT_EQ(monotonic, !back);
        if (name == "BackOut") {
            EXPECT_GT(highest, 1.05f);
        }
        if (name == "BackIn") {
            EXPECT_LT(lowest, -0.05f);
        }
        if (!back) {
            EXPECT_TRUE(lowest >= 0 && highest <= 1);
        }
    }
}

TEST(Ease, NamesRoundTrip) {
    for (EaseType type : Ease::kAll) EXPECT_EQ(Ease::Parse(Ease::Name(type)), type);
    EXPECT_EQ(Ease::Parse("CubicOut"), EaseType::CubicOut);
    EXPECT_FALSE(Ease::Parse("cubicout").has_value());
    EXPECT_FALSE(Ease::Parse("").has_value());
}
