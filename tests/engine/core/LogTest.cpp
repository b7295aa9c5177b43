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
    Log::Info("after");
    Log::SetSink(std::move(previous));
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0], "after");
}
