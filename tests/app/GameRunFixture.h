#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "engine/core/DataDir.h"
#include "engine/core/Resources.h"
#include "game/data/SaveData.h"
#include "game/input/AirplaneController.h"
#include "tests/support/TempDir.h"

namespace skivra_app {

// Runs of the game as the executable makes them, headless, with the run's data directory and
// report in a fresh folder of the test.
class GameRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        options.Headless = true;
        options.DataDir = (dir / "data").string();
        options.ReportFile = (dir / "report.json").string();
    }
    void TearDown() override {
        Skivra::AirplaneController::UseAutopilot = false;
        engine::DataDir::SetOverride({});
    }

    // Runs the game with the options as they stand and gives its whole report.
    nlohmann::json RunAndReport(const RunInspector& afterLastFrame = {}) {
        EXPECT_EQ(RunGame(options, RunMode::Headless, afterLastFrame).exitCode, 0);
        std::ifstream in(options.ReportFile);
        return nlohmann::json::parse(in);
    }

    // The progress file the runs wrote.
    Skivra::SaveData Saved() const {
        engine::DataDir::SetOverride(options.DataDir);
        return Skivra::SaveData::Load(true);
    }

    test::TempDir dir{"skivra-game-run"};
    Options options;
};

}  // namespace skivra_app
