/*
 * Checks the JSON text of saved records against nlohmann's two-space dump where no floats are
 * involved, and against the writer's own rules where they are. A float is written with the fewest
 * digits that read back to the same float, and a whole one keeps ".0". A fixed table pins the
 * notation, and a random run tests the digit rule with printf and strtof as independent judges.
 */
#include "game/data/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

using nlohmann::ordered_json;

TEST(JsonWriterTest, MatchesTwoSpaceDumpWithoutFloats) {
    // Empty and nested containers, negative numbers, quotes and control characters are where
    // indentation and escaping could differ.
    const ordered_json values[] = {
        ordered_json::parse(R"({"b": true, "a": [1, "x", null, [], {}],
            "nested": {"k": {"deep": [[-3, 2], []]}}, "text": "a\"b\\c\n\u00e9\u0001"})"),
        ordered_json::array(),
        ordered_json::object(),
        ordered_json(5),
        ordered_json("Level 1"),
        ordered_json::parse(R"([{"Type": "Plane2", "Upgrades": {}, "UpgradesAmount": 0}])"),
    };
    for (const ordered_json& value : values) EXPECT_EQ(JsonWriter::Write(value), value.dump(2));
}

TEST(JsonWriterTest, FloatsAreShortestWithPointZero) {
    struct Case {
        float value;
        const char* text;
    };
    // The neighbours mark where the notation changes: 0.0001 is plain and 1E-05 is not. 123456789
    // is stored as 123456792, and the eight digits 12345679 are enough to find that float again,
    // hence 123456790.0.
    const Case cases[] = {
        {0.0f, "0.0"},
        {0.65f, "0.65"},
        {12.5f, "12.5"},
        {3.0f, "3.0"},
        {800.0f, "800.0"},
        {-2.0f, "-2.0"},
        {0.1f, "0.1"},
        {0.33f, "0.33"},
        {-0.0f, "-0.0"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {1.5e-7f, "1.5E-07"},
        {1e9f, "1E+09"},
        {1e20f, "1E+20"},
        {-3.4028235e38f, "-3.4028235E+38"},
        {123456789.0f, "123456790.0"},
        {16777216.0f, "16777216.0"},
        {0.00123f, "0.00123"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonWriter::FloatText(c.value), c.text);
    // JSON has no number for NaN.
    EXPECT_EQ(JsonWriter::FloatText(std::nanf("")), "null");

    ordered_json record;
    // Widened to double, 0.65f is about 0.64999998. The writer has to go back to float to print
    // 0.65.
    record["CursorScale"] = static_cast<double>(0.65f);
    record["Money"] = 150;
    EXPECT_EQ(JsonWriter::Write(record), "{\n  \"CursorScale\": 0.65,\n  \"Money\": 150\n}");
}

// Every finite float written reads back to the same float, and no shorter decimal would.
TEST(JsonWriterTest, RandomFloatsRoundTripAndAreShortest) {
    // A fixed seed gives the same values in every run, so a failure can be repeated.
    std::mt19937 random(2024);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t bits = random();
        // Mix in everyday values (0 ... 2000 with few digits) with arbitrary bit patterns.
        if (i % 2 == 0) {
            const float everyday = static_cast<float>(random() % 200000) / 100.0f;
            std::memcpy(&bits, &everyday, sizeof bits);
        }
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        ++checked;

        ordered_json record = ordered_json::array({static_cast<double>(value)});
        const std::string text = JsonWriter::Write(record);
        const ordered_json back = ordered_json::parse(text);
        ASSERT_EQ(static_cast<float>(back[0].get<double>()), value) << text;

        // Count the significant digits and check that one fewer, rounded independently by
        // printf, does not read back.
        const std::string number = JsonWriter::FloatText(value);
        const std::string mantissa = number.substr(0, number.find('E'));
        std::string digits;
        for (char c : mantissa)
            if (c >= '0' && c <= '9') digits += c;
        // For 0.0 there is no nonzero digit and the search returns npos; the minimum turns that
        // into erasing the whole string, and the count below becomes 1.
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
        digits.erase(digits.find_last_not_of('0') + 1);
        const int count = std::max<int>(1, static_cast<int>(digits.size()));
        if (count > 1) {
            char shorter[64];
            // The precision counts digits after the point, so count - 2 prints count - 1 digits.
            // 12.5 has three, and "%.1e" leaves two, which read back as another number.
            std::snprintf(shorter, sizeof shorter, "%.*e", count - 2, static_cast<double>(value));
            EXPECT_NE(std::strtof(shorter, nullptr), value)
                << number << " is not the shortest; " << shorter << " reads back too";
        }
    }
    // About one random pattern in 256 is infinite or NaN, and only every second value is a random
    // pattern, so nearly all 200000 are really checked.
    EXPECT_GT(checked, 150000);
}
