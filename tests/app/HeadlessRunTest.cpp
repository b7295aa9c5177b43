#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/TempDir.h"

namespace skivra_app {
namespace {

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.Headless = true;
        options.DataDir = (dir / "data").string();
        options.ReportFile = (dir / "report.json").string();
    }
    nlohmann::json Report() {
        std::ifstream in(options.ReportFile);
        return nlohmann::json::parse(in);
    }

    ::test::TempDir dir{"skivra-headless"};
    Options options;
};

TEST_F(HeadlessRunTest, SandboxRunReportsFramesClockAndWhatTheSceneDid) {
    options.Scene = "Sandbox";
    options.Frames = 120;
    options.Seed = 3;
    ASSERT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
    const nlohmann::json r = Report();
    EXPECT_EQ(r["scene"], "Sandbox");
    EXPECT_EQ(r["frames"], 120);
    EXPECT_NEAR(r["simulated_seconds"].get<double>(), 2.0, 1e-9);
    EXPECT_EQ(r["fixed_steps"], 100) << "2 s of 0.02 s steps";
    EXPECT_EQ(r["seed"], 3);
    for (const char* key : {"mean", "p50", "p95", "max"})
        EXPECT_GE(r["frame_ms"][key].get<double>(), 0) << key;
    // The frame split by phase: every part named, the parts adding up to the whole.
    const nlohmann::json& phases = r["frame_ms"]["phases"];
    double phaseMeans = 0;
    for (const char* phase :
         {"input", "starts", "fixed_update", "physics_step", "contacts", "update", "routines",
          "animation_and_tweens", "late_update", "particles_and_visibility", "render", "destroys",
          "audio", "background_writes"}) {
        ASSERT_TRUE(phases.contains(phase)) << phase;
        EXPECT_LE(phases[phase]["p50"].get<double>(), phases[phase]["p95"].get<double>());
        EXPECT_LE(phases[phase]["p95"].get<double>(), phases[phase]["max"].get<double>());
        phaseMeans += phases[phase]["mean"].get<double>();
    }
    EXPECT_EQ(phases.size(), 14u);
    EXPECT_NEAR(phaseMeans, r["frame_ms"]["mean"].get<double>(), 1e-6);

    // A spark every 0.5 s from the first frame on, each gone 1.25 s later.
    EXPECT_EQ(r["sandbox"]["spawned"], 3);
    EXPECT_EQ(r["sandbox"]["sparks_alive"], 2);
    const nlohmann::json& movers = r["sandbox"]["movers"];
    ASSERT_EQ(movers.size(), 2u);
    EXPECT_EQ(movers[0]["name"], "Slow mover");
    EXPECT_EQ(movers[0]["updates"], 120);
    EXPECT_NEAR(movers[0]["x"].get<double>(), 2.0, 1e-4);  // 1 m/s for 2 s
    EXPECT_EQ(movers[1]["bounces"], 4);                    // 8 m/s between -2 and 2
}

TEST_F(HeadlessRunTest, SecondsLimitRunsWholeFramesOfTheFixedClock) {
    options.Scene = "Sandbox";
    options.Seconds = 0.5;
    ASSERT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
    EXPECT_EQ(Report()["frames"], 30);
}

TEST_F(HeadlessRunTest, SameSeedSameReport) {
    options.Scene = "Sandbox";
    options.Frames = 90;
    options.Seed = 11;
    ASSERT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
    nlohmann::json first = Report();
    ASSERT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
    nlohmann::json second = Report();
    for (auto* r : {&first, &second}) {
        r->erase("frame_ms");
        r->erase("wall_seconds");
    }
    EXPECT_EQ(first, second);
}

TEST_F(HeadlessRunTest, MissingSceneFailsWithoutAReport) {
    options.Scene = "No Such Scene";
    options.Frames = 5;
    engine::LogCapture log;
    EXPECT_EQ(RunGame(options, RunMode::Headless).exitCode, 1);
    EXPECT_TRUE(log.Contains("Scene \"No Such Scene\" couldn't be loaded"));
    EXPECT_FALSE(std::filesystem::exists(options.ReportFile));
}

TEST_F(HeadlessRunTest, ATestLevelRunsThroughTheLoaderAndReportsItsOutcomeAndRewards) {
    options.Scene = "Test Level KillSelectedType";
    options.ExtraAssets = SKIVRA_TEST_DATA_DIR;
    options.Seconds = 4;
    ASSERT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
    const nlohmann::json level = Report()["level"];
    EXPECT_EQ(level["name"], "Test Level KillSelectedType");
    EXPECT_EQ(level["goal"], "KillSelectedType");
    EXPECT_EQ(level["outcome"], "victory");
    EXPECT_EQ(level["kills"]["Tank"]["count"], 2);
    EXPECT_EQ(level["mission_money"], 0) << "a test level pays no mission reward";
    EXPECT_EQ(level["total_exp"], 2 * (2 * 6 + 2));
    EXPECT_EQ(level["total_money"], 2 * (2 * 12 + 5));
    // The run's templates come from the game's assets again.
    EXPECT_EQ(engine::Resources::Load("Test/Tank"), nullptr);
}

TEST_F(HeadlessRunTest, AMissingLevelFailsWithoutAReport) {
    options.Scene = "Level 77";
    options.Frames = 5;
    engine::LogCapture log;
    EXPECT_EQ(RunGame(options, RunMode::Headless).exitCode, 1);
    EXPECT_TRUE(log.Contains("No scene named \"Level 77\""));
    EXPECT_FALSE(std::filesystem::exists(options.ReportFile));
}

}  // namespace
}  // namespace skivra_app
