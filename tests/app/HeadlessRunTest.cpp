/*
 * Runs the game in this process without a window and checks the exit code, the log and the JSON
 * report that each run leaves. A test fills in the fixture's options, calls RunGame and then reads
 * the report file back. The options stay as they are between runs of one test, so a second run
 * repeats the first unless a field is changed. Simulated time advances by a fixed 1/60 s per
 * frame, which is why frame counts, physics steps and positions can be compared with worked-out
 * numbers.
 */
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
    // Call it only after a run that wrote a report: parsing a file that is missing or empty
    // throws.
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
    EXPECT_EQ(r["renderer"], "null") << "no screenshot: nothing drawn";
    EXPECT_EQ(r["seed"], 3);
    for (const char* key : {"mean", "p50", "p95", "max"})
        EXPECT_GE(r["frame_ms"][key].get<double>(), 0) << key;
    // The frame split by phase: every part named, the parts adding up to the whole.
    const nlohmann::json& phases = r["frame_ms"]["phases"];
    // Means add up across phases while percentiles do not, so only the means are summed and
    // compared with the whole frame.
    double phaseMeans = 0;
    for (const char* phase :
         {"input", "starts", "fixed_update", "physics_step", "contacts", "update", "routines",
          "animation_and_tweens", "late_update", "particles_and_visibility", "render", "present",
          "destroys", "audio", "background_writes"}) {
        // The report is const, and reading an absent key of a const JSON object is undefined, so
        // the key is asserted before it is read.
        ASSERT_TRUE(phases.contains(phase)) << phase;
        EXPECT_LE(phases[phase]["p50"].get<double>(), phases[phase]["p95"].get<double>());
        EXPECT_LE(phases[phase]["p95"].get<double>(), phases[phase]["max"].get<double>());
        phaseMeans += phases[phase]["mean"].get<double>();
    }
    // Together with the list above this catches an added phase: a new one has to be named there
    // and counted here.
    EXPECT_EQ(phases.size(), 15u);
    EXPECT_NEAR(phaseMeans, r["frame_ms"]["mean"].get<double>(), 1e-6);

    // A spark every 0.5 s from the first frame on, each gone 1.25 s later.
    EXPECT_EQ(r["sandbox"]["spawned"], 3);
    // Sparks come at about 0.5, 1.0 and 1.5 s. The first is gone by about 1.75 s, which leaves two
    // when the run ends at 2 s.
    EXPECT_EQ(r["sandbox"]["sparks_alive"], 2);
    const nlohmann::json& movers = r["sandbox"]["movers"];
    ASSERT_EQ(movers.size(), 2u);
    EXPECT_EQ(movers[0]["name"], "Slow mover");
    EXPECT_EQ(movers[0]["updates"], 120);
    EXPECT_NEAR(movers[0]["x"].get<double>(), 2.0, 1e-4);  // 1 m/s for 2 s
    // 8 m/s for 2 s is 16 m of travel. From the middle the ends are met after 2, 6, 10 and 14 m,
    // which makes four turns.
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
    // These two entries measure real time and differ from run to run; everything else in the
    // report has to match exactly.
    for (auto* r : {&first, &second}) {
        r->erase("frame_ms");
        r->erase("wall_seconds");
    }
    EXPECT_EQ(first, second);
}

// A script that asked for a report finds one, and the failure in it.
TEST_F(HeadlessRunTest, AMissingSceneOrLevelFailsWithTheFailureInTheReport) {
    const std::pair<const char*, const char*> cases[] = {
        {"No Such Scene", "Scene \"No Such Scene\" couldn't be loaded"},
        {"Level 77", "No scene named \"Level 77\""},
    };
    for (const auto& [scene, logged] : cases) {
        // Without this, the second case could read the report that the first one left.
        std::filesystem::remove(options.ReportFile);
        options.Scene = scene;
        options.Frames = 5;
        // Made anew for each case, so a message logged by the first cannot satisfy the second.
        engine::LogCapture log;
        EXPECT_EQ(RunGame(options, RunMode::Headless).exitCode, 1) << scene;
        EXPECT_TRUE(log.Contains(logged)) << scene;
        const nlohmann::json r = Report();
        EXPECT_EQ(r["scene"], scene);
        EXPECT_EQ(r["frames"], 0);
        EXPECT_EQ(r["failure"], "scene \"" + std::string(scene) + "\" couldn't be loaded");
    }
}

// Progress that could not be kept must not pass for a good run: the run says so, names the
// folder and fails before it starts.
TEST_F(HeadlessRunTest, ADataDirectoryThatCannotBeWrittenFailsTheRun) {
    // A plain file stands where the folder should be: the first path is the file itself, the
    // second a folder that would have to lie inside it.
    std::ofstream(dir / "a file") << "in the way";
    for (const std::filesystem::path& data : {dir / "a file", dir / "a file" / "below"}) {
        options.DataDir = data.string();
        options.Frames = 5;
        ::testing::internal::CaptureStderr();
        const int code = RunGame(options, RunMode::Headless).exitCode;
        // The capture is closed on each pass, because GoogleTest allows only one capture of stderr
        // at a time.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << data;
        EXPECT_NE(err.find("Progress cannot be saved: the data folder " + data.string() +
                           " cannot be written"),
                  std::string::npos)
            << err;
    }
    EXPECT_EQ(std::filesystem::file_size(dir / "a file"), 10u) << "the file is left alone";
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
    // Two tanks at 14 each give 28 experience, and at 29 each give 58 money.
    EXPECT_EQ(level["total_exp"], 2 * (2 * 6 + 2));
    EXPECT_EQ(level["total_money"], 2 * (2 * 12 + 5));
    // The run's templates come from the game's assets again.
    EXPECT_EQ(engine::Resources::Load("Test/Tank"), nullptr);
}

}  // namespace
}  // namespace skivra_app
