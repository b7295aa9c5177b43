/*
 * Checks that a LogCapture takes the log lines for as long as it lives and then gives them back to
 * the sink set before it, and that QuoteText turns outside text into one short quoted line.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureSeesEachLineWithItsLevelAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    auto previous = Log::SetSink([&](LogLevel, std::string_view t) { outer.emplace_back(t); });
    {
        LogCapture capture;
        Log::Info("Level started");
        Log::Warning("Missing key");
        Log::Error("Bad file");
        ASSERT_EQ(capture.Lines().size(), 3u);
        EXPECT_EQ(capture.Lines()[1].Text, "Missing key");
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains("Bad"));
        EXPECT_FALSE(capture.Contains("Nothing"));
    }
    // The capture has gone with its block, so this is the one line that reaches outer.
    Log::Info("after");
    Log::SetSink(std::move(previous));
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
}

TEST(Log, OutsideTextIsQuotedShortAndPlain) {
    using engine::QuoteText;
    EXPECT_EQ(QuoteText("Plane1"), "\"Plane1\"");
    EXPECT_EQ(QuoteText("a\nb\x01"), "\"a\\nb\\x01\"") << "no line breaks or control bytes";
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(QuoteText(huge, 4), "\"xxxx\"... (1048576 bytes)");
    // With no limit given, 64 bytes are kept; the two quotes and the byte count come on top.
    EXPECT_EQ(QuoteText(huge).size(), 64u + 2 + std::string("... (1048576 bytes)").size());
    // A cut never splits a character: "Ж" is two bytes.
    EXPECT_EQ(QuoteText("\xD0\x96\xD0\x96", 3), "\"\xD0\x96\"... (4 bytes)");
}
