#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "engine/core/DataDir.h"
#include "engine/core/Resources.h"
#include "game/input/AirplaneController.h"

namespace skivra_app {
namespace {

// What a player hears in the campaign's first level, as the null device mixed it: the
// autopilot flies "Level 1" from the loader with the audio meter on, and the report gives the
// loudness of every second for the whole mix and each of its buses.
class LevelMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        dir = std::filesystem::temp_directory_path() /
              ("skivra-level-mix-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Skivra::AirplaneController::UseAutopilot = false;
        engine::DataDir::SetOverride({});
        std::filesystem::remove_all(dir);
    }

    nlohmann::json Run(double seconds) {
        Options options;
        options.Headless = true;
        options.DataDir = (dir / "data").string();
        options.ReportFile = (dir / "report.json").string();
        options.Scene = "Level 1";
        options.Autopilot = true;
        options.Seed = 1;
        options.Seconds = seconds;
        options.AudioMeter = true;
        EXPECT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
        std::ifstream in(options.ReportFile);
        return nlohmann::json::parse(in);
    }

    std::filesystem::path dir;
};

// The figures of one second of one bus.
struct Second {
    double peak, rms;
    long crossings;
};

std::vector<Second> Seconds(const nlohmann::json& bus) {
    std::vector<Second> out;
    for (const auto& s : bus["seconds"])
        out.push_back({s["peak_dbfs"].get<double>(), s["rms_dbfs"].get<double>(),
                       s["crossings"].get<long>()});
    return out;
}

TEST_F(LevelMixTest, Level1SoundsAsTheHouseLevelsSay) {
    const nlohmann::json report = Run(40);
    const nlohmann::json& audio = report["audio"];
    ASSERT_TRUE(audio.contains("buses"));
    for (const auto& [name, bus] : audio["buses"].items())
        std::printf("%-20s peak %6.1f rms %6.1f\n", name.c_str(), bus["peak_dbfs"].get<double>(),
                    bus["rms_dbfs"].get<double>());
    for (const Second& s : Seconds(audio["buses"]["Effects/Engine"]))
        std::printf("engine %6.1f %6.1f %ld\n", s.peak, s.rms, s.crossings);
    std::printf("%s\n", audio.dump().c_str());
    std::printf("%s\n", report["level"].dump().c_str());
}

}  // namespace
}  // namespace skivra_app
