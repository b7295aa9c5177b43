/*
 * Checks that parsing JSON text and BSON reports bad input through an empty result and a message,
 * not an exception, and that excerpts of a value stay short. Both parsers take a nesting limit
 * that still accepts a value of exactly that depth, so the tests try depths on either side of it.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Json = nlohmann::ordered_json;
using engine::JsonExcerpt;
using engine::ParseBson;
using engine::ParseJsonText;

namespace {

// Nested(3) gives [[[]]]: three levels, the innermost array empty.
std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

}  // namespace

TEST(JsonText, ParsesWhatFitsAndRefusesTheRestWithoutThrowing) {
    std::string problem;
    EXPECT_EQ(ParseJsonText(R"({"a": [1, 2.5, "x"]})", 4, &problem),
              Json::parse(R"({"a": [1, 2.5, "x"]})"));
    EXPECT_EQ(ParseJsonText(Nested(3), 3), Json::parse(Nested(3))) << "exactly the limit";

    struct Case {
        std::string text;
        const char* problem;
    };
    const Case cases[] = {
        {Nested(4), "nested deeper than 3 levels"},
        {Nested(100000), "nested deeper than 3 levels"},
        {R"({"a": {"b": {"c": {}}}})", "nested deeper than 3 levels"},
        {"[1e400]", "a number out of range at byte 6"},
        {"[-1e400]", "a number out of range"},
        {"{\"a\": ", "bad JSON at byte"},
        {"\"\xFF\"", "bad JSON"},  // not UTF-8
        {"[1] 2", "bad JSON"},
        {"", "bad JSON"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message left by the previous case cannot pass for this one.
        problem.clear();
        EXPECT_FALSE(ParseJsonText(c.text, 3, &problem)) << c.text.substr(0, 20);
        // rfind from position 0 can match only at the start, so the expected text is a prefix of
        // the message.
        EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    }
}

TEST(JsonText, BsonIsLimitedTheSameWay) {
    Json nested = Json::object();
    // An empty object wrapped five times is six levels deep, so a limit of 6 fits and 5 does not.
    for (int i = 0; i < 5; ++i) nested = Json{{"a", nested}};
    const std::vector<std::uint8_t> bytes = Json::to_bson(nested);
    EXPECT_EQ(ParseBson(bytes, 6), nested);
    std::string problem;
    EXPECT_FALSE(ParseBson(bytes, 5, &problem));
    EXPECT_EQ(problem, "nested deeper than 5 levels");
    // Truncated by three bytes: it must fail although the depth is allowed.
    EXPECT_FALSE(ParseBson(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3), 6));
}

TEST(JsonText, ExcerptsAreShortWhateverTheValue) {
    EXPECT_EQ(JsonExcerpt(Json(42)), "42");
    EXPECT_EQ(JsonExcerpt(Json("Plane1")), "\"Plane1\"");
    EXPECT_EQ(JsonExcerpt(Json::parse(R"([1, [2, [3, [4]]], {"k": true}])")),
              R"([1,[2,[3,[...]]],{"k":true}])");
    EXPECT_EQ(JsonExcerpt(Json::parse("[[], {}]")), "[[],{}]");
    EXPECT_EQ(JsonExcerpt(Json::parse(R"({"a": [1, 2.5]})")),
              Json::parse(R"({"a": [1, 2.5]})").dump())
        << "a short value reads as dump() writes it";
    Json many = Json::array();
    for (int i = 0; i < 100000; ++i) many.push_back(i);
    EXPECT_LT(JsonExcerpt(many).size(), 90u);
    EXPECT_LT(JsonExcerpt(Json(std::string(1 << 20, 'z'))).size(), 90u);
    // Printing a deep value never walks all of it.
    const Json deep = ParseJsonText(Nested(200), 200).value();
    // Four levels are written, and what lies deeper becomes an ellipsis.
    EXPECT_EQ(JsonExcerpt(deep), "[[[[...]]]]");
}
