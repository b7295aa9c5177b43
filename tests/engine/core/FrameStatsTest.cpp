#include <gtest/gtest.h>

#include "engine/core/Application.h"

namespace {

TEST(FrameStats, KeepsTheLatestSamplesOnlyButCountsEveryFrame) {
    engine::FrameStats stats;
    const long total = static_cast<long>(engine::FrameStats::kMaxSamples) + 10;
    for (long i = 0; i < total; ++i) stats.Add(i < 10 ? 100.0 : 1.0);  // slow start, then fast
    EXPECT_EQ(stats.frames, total);
    EXPECT_EQ(stats.samplesMs.size(), engine::FrameStats::kMaxSamples);
    EXPECT_DOUBLE_EQ(stats.maxMs, 100.0);
    // The ten slow frames were the oldest and have been replaced.
    EXPECT_DOUBLE_EQ(stats.PercentileMs(100), 1.0);
    EXPECT_NEAR(stats.meanMs(), (10 * 100.0 + (total - 10)) / total, 1e-9);
}

}  // namespace
