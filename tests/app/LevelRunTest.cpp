#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "engine/core/DataDir.h"
#include "engine/core/Resources.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/input/AirplaneController.h"

namespace skivra_app {
namespace {

using Skivra::SaveData;

// The campaign's first levels played by the executable's run as a player starts them: the
// level through the loader, the autopilot (or a scripted hand) at the controls, and the
// progress file in the run's data directory.
class LevelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        dir = std::filesystem::temp_directory_path() /
              ("skivra-level-run-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        options.Headless = true;
        options.DataDir = (dir / "data").string();
        options.ReportFile = (dir / "report.json").string();
    }
    void TearDown() override {
        Skivra::AirplaneController::UseAutopilot = false;
        engine::DataDir::SetOverride({});
        std::filesystem::remove_all(dir);
    }

    // Plays the level and gives the report's level section.
    nlohmann::json Play(const std::string& level, bool autopilot, std::uint64_t seed,
                        double seconds) {
        options.Scene = level;
        options.Autopilot = autopilot;
        options.Seed = seed;
        options.Seconds = seconds;
        EXPECT_EQ(RunGame(options, RunMode::Headless).exitCode, 0);
        std::ifstream in(options.ReportFile);
        return nlohmann::json::parse(in)["level"];
    }

    // The progress file the runs wrote.
    SaveData Saved() const {
        engine::DataDir::SetOverride(options.DataDir);
        return SaveData::Load(true);
    }

    static int KillMoney(const nlohmann::json& level) {
        int money = 0;
        for (const auto& [type, stat] : level["kills"].items()) money += stat["money"].get<int>();
        return money;
    }

    std::filesystem::path dir;
    Options options;
};

TEST_F(LevelRunTest, TheAutopilotWinsLevel1AndTheProgressHoldsTheDoubledRewards) {
    const auto [missionExp, missionMoney] = Skivra::GameSettings::GetLevelReward("Level 1");
    for (std::uint64_t seed : {1u, 7u}) {
        SCOPED_TRACE(seed);
        options.DataDir = (dir / ("data" + std::to_string(seed))).string();
        const nlohmann::json first = Play("Level 1", true, seed, 40);
        ASSERT_EQ(first["outcome"], "victory");
        EXPECT_LT(first["time"].get<double>(), 300);
        EXPECT_EQ(first["kills"]["Unit"]["count"], 6) << "every soldier of the level";
        EXPECT_EQ(first["mission_exp"], missionExp);
        EXPECT_EQ(first["mission_money"], missionMoney);
        EXPECT_EQ(first["total_money"], 2 * (KillMoney(first) + missionMoney));
        EXPECT_EQ(first["money_after"].get<int>(),
                  first["money_before"].get<int>() + first["total_money"].get<int>());
        EXPECT_EQ(first["player_level"], 2) << "the first win of Level 1 reaches level 2";

        SaveData saved = Saved();
        EXPECT_EQ(saved.Money, first["money_after"].get<int>());
        EXPECT_TRUE(saved.IsLevelPassed("Level 1"));
        EXPECT_EQ(saved.PlayerLevel, 2);
        EXPECT_EQ(saved.LastPlayedLevel, "Level 1");

        // Won again, the level pays its kills only.
        const nlohmann::json replay = Play("Level 1", true, seed, 40);
        ASSERT_EQ(replay["outcome"], "victory");
        EXPECT_EQ(replay["mission_exp"], 0);
        EXPECT_EQ(replay["mission_money"], 0);
        EXPECT_EQ(replay["total_money"], 2 * KillMoney(replay));
        EXPECT_EQ(Saved().Money, first["money_after"].get<int>() + 2 * KillMoney(replay));
    }
}

TEST_F(LevelRunTest, FlyingIntoTheGroundLosesLevel1AndPaysNoMission) {
    options.InputFile = (dir / "crash.txt").string();
    // The mouse drags the cursor down to the bottom of the screen: the nose follows it into
    // the ground.
    {
        std::ofstream script(options.InputFile);
        for (int frame = 1; frame <= 20; ++frame)
            script << "frame " << frame << "\nmouse by 0 -200\n";
    }
    const int moneyBefore = Saved().Money;
    const nlohmann::json level = Play("Level 1", false, 3, 12);
    EXPECT_EQ(level["outcome"], "defeat");
    EXPECT_EQ(level["mission_money"], 0);
    const SaveData saved = Saved();
    EXPECT_FALSE(saved.IsLevelPassed("Level 1"));
    EXPECT_EQ(saved.Money, moneyBefore + level["total_money"].get<int>());
}

// The era's last level: the armoured train, a long target whose turrets fire back. After
// each pass the autopilot climbs away and turns back for the next, also from high up where
// both ways round are open.
TEST_F(LevelRunTest, TheAutopilotBeatsTheArmouredTrainOfLevel10) {
    const nlohmann::json level = Play("Level 10", true, 4, 120);
    EXPECT_EQ(level["goal"], "KillTargets");
    EXPECT_EQ(level["outcome"], "victory") << level.dump();
    EXPECT_EQ(level["kills"]["Tank"]["count"], 1) << "the train";
}

// A run that starts in a later level still goes through the loader as the map's battle
// button does: the level start is saved as the last played level.
TEST_F(LevelRunTest, ARunStartingInLevel3GoesThroughTheFlowAndWinsIt) {
    const nlohmann::json level = Play("Level 3", true, 2, 45);
    EXPECT_EQ(level["name"], "Level 3");
    EXPECT_EQ(level["goal"], "FlyThrough");
    EXPECT_EQ(level["outcome"], "victory");
    const SaveData saved = Saved();
    EXPECT_EQ(saved.LastPlayedLevel, "Level 3");
    EXPECT_TRUE(saved.IsLevelPassed("Level 3"));
}

}  // namespace
}  // namespace skivra_app
