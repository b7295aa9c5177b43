/*
 * Pins down the exact text that numbers turn into, for display and for JSON, along with digit
 * extraction, lower-casing and composite formatting. Most tests are tables of inputs and expected
 * strings; one feeds random floats through the JSON form and parses them back to show that no
 * precision is lost.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/math/Format.h"

using namespace engine;

TEST(Format, OneDecimalAtMost) {
    struct Case {
        float v;
        const char* text;
    };
    // Halves round away from zero, judged on the decimal digits and not on the stored binary
    // value: 1.05f is really about 1.04999995, yet gives 1.1. Only seven significant digits count,
    // so 123456784 prints as 123456800. A negative value that rounds to zero loses its sign.
    const Case cases[] = {
        {2, "2"},
        {2.25f, "2.3"},
        {2.24f, "2.2"},
        {1.05f, "1.1"},
        {0.15f, "0.2"},
        {0.04f, "0"},
        {0.05f, "0.1"},
        {-0.04f, "0"},
        {-1.25f, "-1.3"},
        {99.96f, "100"},
        {0, "0"},
        {12.5f, "12.5"},
        {1.2345678e8f, "123456800"},
        {0.95f, "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatOneDecimal(c.v), c.text) << c.v;
}

TEST(Format, TwoDigitIntegers) {
    EXPECT_EQ(FormatTwoDigits(0), "00");
    EXPECT_EQ(FormatTwoDigits(5), "05");
    EXPECT_EQ(FormatTwoDigits(59), "59");
    EXPECT_EQ(FormatTwoDigits(123), "123");
    // The minus sign does not count towards the two digits.
    EXPECT_EQ(FormatTwoDigits(-5), "-05");
    // The smallest 64-bit integer has no positive counterpart, so simply negating it to print the
    // digits would overflow.
    EXPECT_EQ(FormatTwoDigits(INT64_MIN), "-9223372036854775808");
}

TEST(Format, ShortestFloatTextAndItsJsonForm) {
    struct Case {
        float v;
        const char* text;
        const char* json;
    };
    // Plain notation covers 0.0001 and 1e14, while 1e-5 and 1e15 switch to an exponent. The JSON
    // form adds ".0" to whole numbers in plain notation and leaves exponent forms alone.
    const Case cases[] = {
        {0.65f, "0.65", "0.65"},
        {3, "3", "3.0"},
        {12.5f, "12.5", "12.5"},
        {0, "0", "0.0"},
        {-0.5f, "-0.5", "-0.5"},
        {16777216, "16777216", "16777216.0"},
        {0.0001f, "0.0001", "0.0001"},
        {1e-5f, "1E-05", "1E-05"},
        {1e15f, "1E+15", "1E+15"},
        {123456.7f, "123456.7", "123456.7"},
        {0.1f + 0.2f, "0.3", "0.3"},
        {3.4028235e38f, "3.4028235E+38", "3.4028235E+38"},
        {1e14f, "100000000000000", "100000000000000.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShortestFloatText(c.v), c.text) << c.v;
        EXPECT_EQ(JsonFloatText(c.v), c.json) << c.v;
    }
    // JSON has no literal for NaN or infinity, so they are written as zero.
    EXPECT_EQ(JsonFloatText(NAN), "0.0");
    EXPECT_EQ(JsonFloatText(-INFINITY), "0.0");
}

TEST(Format, ShortestFloatTextReadsBackAsTheSameFloat) {
    std::mt19937 gen(7);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns reach tiny, huge and negative floats alike, and the fixed seed
        // repeats the same ones on each run.
        const std::uint32_t bits = gen();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string text = JsonFloatText(f);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
        ++checked;
    }
    // One pattern in 256 is NaN or infinite, about 780 of the 200000, so this bound fails if the
    // loop skips far more than that.
    EXPECT_GT(checked, 190000);
}

TEST(Format, FirstRunOfDigits) {
    struct Case {
        const char* text;
        int n;
    };
    // Only the first run of digits counts. A run too large for an int gives 0, the same as no
    // digits, while the largest int itself still fits.
    const Case cases[] = {
        {"Level 12", 12},   {"Level 3 (2)", 3},        {"x007", 7}, {"no digits", 0}, {"", 0},
        {"99999999999", 0}, {"2147483647", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(FirstNumberIn(c.text), c.n) << c.text;
    EXPECT_EQ(ToLower("Main"), "main");
    EXPECT_EQ(ToLower("Level 1"), "level 1");
}

TEST(Format, CompositeFormatting) {
    EXPECT_EQ(Format("{0} : {1}", 3, "x"), "3 : x");
    EXPECT_EQ(Format("{0:D2} : {1:D2}", 3, 7), "03 : 07");
    EXPECT_EQ(Format("{0:0.#}", 2.25f), "2.3");
    EXPECT_EQ(Format("{0:0.#}", 7), "7");
    EXPECT_EQ(Format("({0}: {1})", "Easy", 0.5f), "(Easy: 0.5)");
    // The difference of two chars is an int, so it prints as the number 0; a bool prints as a
    // capitalised word.
    EXPECT_EQ(Format("{1}{0}{1}", 'a' - 'a', true), "True0True");
    EXPECT_EQ(Format("authenticated = {0}  EnableSavedGames={1}", false, true),
              "authenticated = False  EnableSavedGames=True");
    EXPECT_EQ(Format("{0:D3}", -4), "-004");
    EXPECT_EQ(Format("{0}", 2.5), "2.5");
    // Braces and items that match nothing stay as written; data is never a printf format.
    EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
    // With two arguments the valid indexes are 0 and 1, and the second item lacks its closing
    // brace.
    EXPECT_EQ(Format("{2} {0", 1, 2), "{2} {0");
    EXPECT_EQ(Format("{a} {} }", 1), "{a} {} }");
    EXPECT_EQ(Format("{0}", "%s%n%x"), "%s%n%x");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0:D2}", 1.5f), "1.5");  // D applies to integers only
}
