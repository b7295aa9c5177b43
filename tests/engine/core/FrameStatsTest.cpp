/*
 * Checks frame timing statistics: counts, totals and maxima cover every frame, while percentiles
 * see just the newest samples. The first two tests feed chosen numbers straight into FrameStats
 * and TimeSeries, so the expected values can be worked out by hand. The last one runs an
 * Application for three frames and checks that the times of the phases add up to the time of the
 * frames.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace {

using engine::FramePhase;

TEST(FrameStats, KeepsTheLatestSamplesOnlyButCountsEveryFrame) {
    engine::FrameStats stats;
    const long total = static_cast<long>(engine::FrameStats::kMaxSamples) + 10;
    std::array<double, engine::kFramePhaseCount> split{};
    for (long i = 0; i < total; ++i) {
        const double ms = i < 10 ? 100.0 : 1.0;  // slow start, then fast
        split[static_cast<std::size_t>(FramePhase::Render)] = ms;
        stats.Add(ms, split);
    }
    EXPECT_EQ(stats.frames, total);
    EXPECT_EQ(stats.samplesMs.size(), engine::FrameStats::kMaxSamples);
    EXPECT_DOUBLE_EQ(stats.maxMs, 100.0);
    // The ten slow frames were the oldest and have been replaced.
    EXPECT_DOUBLE_EQ(stats.PercentileMs(100), 1.0);
    // The mean covers all frames, not just the kept samples: ten of 100 ms and total - 10 of 1 ms.
    EXPECT_NEAR(stats.meanMs(), (10 * 100.0 + (total - 10)) / total, 1e-9);
    const engine::TimeSeries& render = stats.phase(FramePhase::Render);
    EXPECT_EQ(render.samplesMs.size(), engine::FrameStats::kMaxSamples);
    EXPECT_EQ(render.frames, total);
    EXPECT_DOUBLE_EQ(render.PercentileMs(100), 1.0);
    EXPECT_DOUBLE_EQ(render.maxMs, 100.0);
    // split stays 0 for each phase but Render.
    EXPECT_DOUBLE_EQ(stats.phase(FramePhase::Input).maxMs, 0.0);
}

TEST(FrameStats, PercentilesPickFromTheSortedSamples) {
    engine::TimeSeries series;
    for (double ms : {5.0, 1.0, 4.0, 2.0, 3.0}) series.Add(ms);
    EXPECT_DOUBLE_EQ(series.PercentileMs(0), 1.0);
    // Sorted, the samples are 1 to 5 and the middle one is 3; in order of arrival it would be 4.
    EXPECT_DOUBLE_EQ(series.PercentileMs(50), 3.0);
    EXPECT_DOUBLE_EQ(series.PercentileMs(100), 5.0);
    // Above 100 the largest sample is returned; a series without samples gives 0.
    EXPECT_DOUBLE_EQ(series.PercentileMs(250), 5.0);
    EXPECT_DOUBLE_EQ(engine::TimeSeries().PercentileMs(50), 0.0);
}

// Busy for at least a millisecond of the clock, in its Update.
class SlowUpdate : public engine::Component {
public:
    void Update() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

TEST(FrameStats, AFrameIsSplitAmongItsPhases) {
    engine::Application app;
    app.world().CreateGameObject("Slow")->AddComponent<SlowUpdate>();
    for (int i = 0; i < 3; ++i) app.Frame(1.0 / 60);
    const engine::FrameStats& stats = app.stats();
    ASSERT_EQ(stats.frames, 3);
    double sum = 0;
    for (std::size_t i = 0; i < engine::kFramePhaseCount; ++i) {
        const engine::TimeSeries& phase = stats.phase(static_cast<FramePhase>(i));
        EXPECT_EQ(phase.frames, 3) << engine::FramePhaseName(static_cast<FramePhase>(i));
        sum += phase.totalMs;
    }
    EXPECT_NEAR(sum, stats.totalMs, 1e-6);  // the phases cover the whole frame
    // Percentile 0 is the smallest sample, so this holds for each of the three frames.
    EXPECT_GE(stats.phase(FramePhase::Update).PercentileMs(0), 1.0);
    EXPECT_STREQ(engine::FramePhaseName(FramePhase::PhysicsStep), "physics_step");
}

}  // namespace
