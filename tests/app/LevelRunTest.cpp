#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/GameRun.h"
#include "engine/core/Application.h"
#include "engine/core/DataDir.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/foundation/Enum.h"
#include "game/input/AirplaneController.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/ui/IngamePanelView.h"
#include "game/ui/LabelCounterEffect.h"
#include "game/ui/LevelTimerView.h"
#include "game/ui/StatsView.h"
#include "tests/app/GameRunFixture.h"

namespace skivra_app {
namespace {

using Skivra::SaveData;

// The campaign's first levels played by the executable's run as a player starts them: the
// level through the loader, the autopilot (or a scripted hand) at the controls, and the
// progress file in the run's data directory.
class LevelRunTest : public GameRunFixture {
protected:
    // Plays the level and gives the report's level section.
    nlohmann::json Play(const std::string& level, bool autopilot, std::uint64_t seed,
                        double seconds, const RunInspector& afterLastFrame = {}) {
        options.Scene = level;
        options.Autopilot = autopilot;
        options.Seed = seed;
        options.Seconds = seconds;
        return RunAndReport(afterLastFrame)["level"];
    }

    static int KillMoney(const nlohmann::json& level) {
        int money = 0;
        for (const auto& [type, stat] : level["kills"].items()) money += stat["money"].get<int>();
        return money;
    }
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

// A player who keeps the cursor beyond either end of Level 1 cannot leave it: past the end
// the plane turns back over the top by itself and flies on, never further than the room of
// its turn past the camera's limits (0 to 120).
TEST_F(LevelRunTest, ThePlaneCannotFlyOutOfLevel1) {
    for (const auto& [side, cursorX] : {std::pair{"left", 5}, std::pair{"right", 1275}}) {
        SCOPED_TRACE(side);
        options.DataDir = (dir / side).string();
        options.InputFile = (dir / (std::string(side) + ".txt")).string();
        {
            std::ofstream script(options.InputFile);
            script << "frame 1\nmouse move " << cursorX << " 600\n";
        }
        const nlohmann::json level = Play("Level 1", false, 2, 30);
        EXPECT_EQ(level["outcome"], "playing") << level.dump();
        const float x = level["flight"]["x"].get<float>();
        const float room = Skivra::GameMaster::LevelEndMargin + Skivra::Airplane::TurnRoom;
        EXPECT_GE(x, 0 - room);
        EXPECT_LE(x, 120 + room);
    }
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

// The third era's last level: the fortress gun, a target that does not move, with its barrel
// and a flak turret on its roof that comes back after it is shot off, among escorts and
// fliers. The fortress's death takes its slaves with it.
TEST_F(LevelRunTest, TheAutopilotBeatsTheFortressGunOfLevel30) {
    const nlohmann::json level = Play("Level 30", true, 9, 170);
    EXPECT_EQ(level["goal"], "KillTargets");
    ASSERT_EQ(level["outcome"], "victory") << level.dump();
    const auto [missionExp, missionMoney] = Skivra::GameSettings::GetLevelReward("Level 30");
    EXPECT_EQ(level["mission_exp"], missionExp);
    EXPECT_EQ(level["mission_money"], missionMoney);
    EXPECT_GT(missionMoney, Skivra::GameSettings::GetLevelReward("Level 29").second)
        << "an era's finale pays more";
}

// The campaign's last level, flown as a player gets there: every other level passed and an
// era-four plane in the hangar. The autopilot sinks the battleship on the sea (its turrets
// re-manned until it goes down), the era finale's reward is paid and the game is completed.
TEST_F(LevelRunTest, TheAutopilotSinksTheBattleshipOfLevel40AndCompletesTheGame) {
    {
        engine::DataDir::SetOverride(options.DataDir);
        SaveData progress = SaveData::Load(true);
        for (int n = 1; n < 40; ++n) progress.PassedLevels.push_back("Level " + std::to_string(n));
        progress.Planes.emplace_back(Skivra::PlaneType::Plane9);
        progress.SelectedPlane = Skivra::PlaneType::Plane9;
        progress.SaveLocal(true);
    }
    const nlohmann::json level = Play("Level 40", true, 3, 100);
    EXPECT_EQ(level["plane"], "Plane9");
    EXPECT_EQ(level["goal"], "KillTargets");
    ASSERT_EQ(level["outcome"], "victory") << level.dump();
    EXPECT_GE(level["kills"]["Tank"]["money"].get<int>(), 25) << "the battleship pays 25";
    const auto [exp, money] = Skivra::GameSettings::GetLevelReward("Level 40");
    EXPECT_EQ(level["mission_exp"], exp);
    EXPECT_EQ(level["mission_money"], money);
    EXPECT_GT(money, Skivra::GameSettings::GetLevelReward("Level 39").second);
    // Every campaign level is passed now: the game is completed.
    const SaveData saved = Saved();
    for (const auto& [name, reward] : Skivra::GameSettings::LevelsReward())
        EXPECT_TRUE(saved.IsLevelPassed(name)) << name;
}

// The second era's last level: the heavy tank, a slow target whose turret and hull gun fire
// back, among escorts and fliers. Beating it pays the era finale's bigger mission reward.
TEST_F(LevelRunTest, TheAutopilotBeatsTheHeavyTankOfLevel20) {
    const nlohmann::json level = Play("Level 20", true, 8, 100);
    EXPECT_EQ(level["goal"], "KillTargets");
    ASSERT_EQ(level["outcome"], "victory") << level.dump();
    // The boss is worth 10 experience, an escort tank 3.
    EXPECT_GE(level["kills"]["Tank"]["exp"], 10) << "the heavy tank";
    const auto [exp, money] = Skivra::GameSettings::GetLevelReward("Level 20");
    EXPECT_EQ(level["mission_exp"], exp);
    EXPECT_EQ(level["mission_money"], money);
    EXPECT_GT(money, Skivra::GameSettings::GetLevelReward("Level 19").second);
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

// What the in-level display shows at the end of a run, read off its widgets.
struct HudReading {
    float Armour = -1;  // the bars' fractions
    float Fuel = -1;
    std::string Repairs, FuelRefills;
    std::map<std::string, std::string> Bombs;  // by kind: the counter's text
    std::optional<std::string> Timer;          // the timer's text, while it is shown
    std::optional<std::string> Targets;        // the targets counter's, while it is shown
};

HudReading ReadHud() {
    using namespace Skivra::UI;
    HudReading hud;
    auto text = [](const auto& widget) {
        const auto* label = widget ? widget->template GetComponent<engine::UILabel>() : nullptr;
        return label ? label->text : std::string("<none>");
    };
    if (const auto* panel = engine::FindObjectOfType<IngamePanelView>()) {
        if (panel->HealthBar) hud.Armour = panel->HealthBar->value();
        if (panel->FuelBar) hud.Fuel = panel->FuelBar->value();
    }
    if (const auto* resources = engine::FindObjectOfType<ResourcesView>()) {
        hud.Repairs = text(resources->RepairsLabel);
        hud.FuelRefills = text(resources->FuelLabel);
        for (std::size_t i = 0; i < resources->BombsLabels.size(); ++i)
            hud.Bombs[std::string(BrimoLib::Extensions::Enum<Skivra::BombType>::Name(
                static_cast<Skivra::BombType>(i + 1)))] = text(resources->BombsLabels[i]);
    }
    const auto* timer = engine::FindObjectOfType<LevelTimerView>(true);
    if (timer && timer->gameObject().activeInHierarchy() && timer->IsActive())
        hud.Timer = text(timer->TimerLabel);
    const auto* targets = engine::FindObjectOfType<LevelTargetsCounterView>(true);
    if (targets && targets->gameObject().activeInHierarchy()) hud.Targets = text(targets->Label);
    return hud;
}

// The autopilot wins each of the first five levels; on the level-end screen the report's final
// figures are what the display under it shows.
TEST_F(LevelRunTest, TheReportsFinalFiguresAreWhatTheDisplayShows) {
    const std::pair<const char*, double> runs[] = {
        {"Level 1", 25}, {"Level 2", 50}, {"Level 3", 30}, {"Level 4", 32}, {"Level 5", 30}};
    for (const auto& [level, seconds] : runs) {
        SCOPED_TRACE(level);
        options.DataDir = (dir / level).string();
        HudReading hud;
        const nlohmann::json report =
            Play(level, true, 5, seconds, [&](engine::Application&) { hud = ReadHud(); });
        ASSERT_EQ(report["outcome"], "victory") << "the run ends on the level-end screen";
        ASSERT_TRUE(report.contains("final")) << report.dump();
        const nlohmann::json& final = report["final"];
        EXPECT_NEAR(hud.Armour, final["armour"].get<float>() / final["max_armour"].get<float>(),
                    1e-3f);
        EXPECT_NEAR(hud.Fuel, final["fuel"].get<float>() / final["max_fuel"].get<float>(), 1e-3f);
        EXPECT_EQ(hud.Repairs, std::to_string(final["repairs"].get<int>()));
        EXPECT_EQ(hud.FuelRefills, std::to_string(final["fuel_refills"].get<int>()));
        ASSERT_EQ(hud.Bombs.size(), 4u);
        for (const auto& [kind, shown] : hud.Bombs)
            EXPECT_EQ(shown, std::to_string(final["bombs"][kind].get<int>())) << kind;
        if (final["timer"].is_null()) {
            EXPECT_FALSE(hud.Timer) << "an untimed level shows no timer";
        } else {
            ASSERT_TRUE(hud.Timer);
            EXPECT_EQ(*hud.Timer, Skivra::UI::LevelTimerView::Format(final["timer"].get<float>()));
        }
        if (report["goal"] == "KillSelectedType") {
            ASSERT_TRUE(hud.Targets);
            EXPECT_EQ(*hud.Targets, std::to_string(final["targets"].get<int>()));
        } else {
            EXPECT_FALSE(hud.Targets);
        }
    }
}

}  // namespace
}  // namespace skivra_app
