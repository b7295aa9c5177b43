/*
 * Plays whole small levels through the GameMaster, from the start of the scene to the payout and
 * the saved progress. A test writes a level file, starts it, causes kills with KillNew or
 * KillPlane, and lets enough time pass for the delayed end. The results are read from several
 * places: the level ends recorded by the fixture, the SaveData singleton, the achievements
 * reported, and Prefs for the tutorial. Files and save values have to be set before StartLevel,
 * since the level takes its plane, rule and starting progress from them.
 */
#include "game/level/GameMaster.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "game/GameTestFixture.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/SignalProvider.h"
#include "game/level/CameraController.h"
#include "game/level/Debugger.h"
#include "game/level/LevelTestFixture.h"
#include "game/level/PauseManager.h"
#include "game/plane/Airplane.h"

namespace {

using namespace Skivra;

// Adds a count of OnLevelEndedSignal to the level ends that the base fixture records, so a test
// can check that the signal goes out once.
class GameMasterTest : public Skivra::testing::LevelTest {
protected:
    // A level won by the first kill of anything (no marked targets), lost when the plane dies.
    void WriteQuickLevel(const std::string& name) {
        WriteLevel(name, R"("EndgamCondition": "KillTargets")");
    }
    int levelEndsSignalled = 0;
    engine::Connection levelEnded =
        SignalProvider::OnLevelEndedSignal.Connect([this] { ++levelEndsSignalled; });
};

// Records, at its own wake-up, what the level start has done by then.
struct StartProbe : engine::Component {
    // Earlier than any engine component in every phase.
    static constexpr int ExecutionOrder = -5000;
    // Static, so the test can read the findings after the scene has loaded without looking up the
    // probe. Awake overwrites all three each time.
    static inline bool SawGameMaster = false;
    static inline bool SawPlane = false;
    static inline bool SawPool = false;
    void Awake() override {
        SawGameMaster = GameMaster::Instance() != nullptr;
        SawPlane = GameMaster::Plane() != nullptr;
        SawPool = PoolManager::GetContainer(PoolManager::Container::Pool) != nullptr;
    }
};

TEST_F(GameMasterTest, TheLevelStartComesBeforeEveryOtherLevelObject) {
    // Registration comes before the load, because the scene file names the component by this
    // string.
    engine::Registry::Register<StartProbe>("StartProbe");
    // The probe comes first in the file and would run first by its own order.
    files["scenes/Probed.json"] = R"({ "objects": [
        { "name": "Probe", "components": [ { "type": "StartProbe" } ] },
        { "template": "Level/Skeleton", "name": "Level" } ] })";
    StartLevel("Probed");
    EXPECT_TRUE(StartProbe::SawGameMaster);
    EXPECT_TRUE(StartProbe::SawPlane);
    EXPECT_TRUE(StartProbe::SawPool);
}

TEST_F(GameMasterTest, LevelStartBuildsThePlanePoolStatisticsAndRule) {
    SaveData::Instance().PlayerLevel = 4;
    SaveData::Instance().PlayerExpirience = 10;
    // Taken before the start, as the value the GameMaster should have kept for the end screen.
    const float progressAtStart = SaveData::Instance().GetExpProgress();
    engine::Time::SetTimeScale(0);  // a replay arrives paused
    WriteLevel("Quick", R"("EndgamCondition": "Survive", "LevelDuration": 1,
                          "PlaneInitialPosition": [3, 7, 0])");
    StartLevel("Quick");

    GameMaster* master = GameMaster::Instance();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Airplane* plane = GameMaster::Plane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->name(), "Plane1");
    // The plane has to belong to the level's scene, so that it goes away with it.
    EXPECT_EQ(plane->gameObject().scene()->name(), "Quick");
    EXPECT_NEAR(plane->transform().position().y, 7, 1e-4);
    // One entry for each of the five counted kinds, present before anything has been killed.
    EXPECT_EQ(master->StatsCounter.size(), 5u);
    // The rule is held through its base class, so the cast shows which one the level file's
    // condition produced.
    EXPECT_NE(dynamic_cast<SurviveEndgameLogic*>(master->EndgameLogic.get()), nullptr);
    EXPECT_NE(PoolManager::GetContainer(PoolManager::Container::Elements), nullptr);
    EXPECT_EQ(PoolManager::GetContainer(PoolManager::Container::Pool)->gameObject().name(),
              "PoolContainer");
    EXPECT_EQ(master->Initiallevel, 4);
    EXPECT_FLOAT_EQ(master->InitialExpProgress, progressAtStart);
}

TEST_F(GameMasterTest, ThePlaneDyingAfterAVictoryLeavesItAVictory) {
    WriteQuickLevel("Quick");
    StartLevel("Quick");
    KillNew("Test/Worth30");  // the rule reports a victory
    Seconds(0.2);
    KillPlane();
    // Three seconds outlast the 2 second defeat delay, so a second ending caused by the plane's
    // death would have shown up by now.
    Seconds(3);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_TRUE(levelEnds[0].IsVictory);
    EXPECT_EQ(levelEndsSignalled, 1);
    EXPECT_EQ(app->reportExtras()["level"]["outcome"], "victory");
}

// A run that stops before the level ends (a time limit, a closed window) still says how
// far the level had come: the kills so far, the time, and where the plane is.
TEST_F(GameMasterTest, ARunEndingMidLevelReportsTheLevelSoFar) {
    WriteLevel("Long", R"("EndgamCondition": "Survive", "LevelDuration": 5,
                         "PlaneInitialPosition": [3, 7, 0])");
    StartLevel("Long");
    KillNew("Test/Worth30");
    Seconds(1);
    // Read before the shutdown, which takes the plane down with the level.
    const engine::Vector3 at = GameMaster::Plane()->transform().position();
    app->Shutdown();

    const engine::Json& level = app->reportExtras()["level"];
    EXPECT_EQ(level["outcome"], "playing");
    int kills = 0;
    // Adds up all kinds, so the check does not depend on which kind the killed element belongs to.
    for (const auto& [type, stat] : level["kills"].items()) kills += stat["count"].get<int>();
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(level["time"].get<double>(), 1, 0.05);
    // The level has not been won, so no mission reward appears in the report.
    EXPECT_EQ(level["mission_money"], 0);
    EXPECT_FLOAT_EQ(level["flight"]["x"].get<float>(), at.x);
    EXPECT_FLOAT_EQ(level["flight"]["y"].get<float>(), at.y);
    EXPECT_EQ(level["flight"]["shots"], 0) << "the guns were never fired";
}

TEST_F(GameMasterTest, TheLevelEndWaitsItsDelayOnGameTime) {
    WriteQuickLevel("Quick");
    StartLevel("Quick");
    KillPlane();
    // The defeat delay is 2 seconds. After 1.9 nothing has ended, the 5 paused seconds add
    // nothing, and 0.2 more make 2.1.
    Seconds(1.9);
    EXPECT_TRUE(levelEnds.empty());
    PauseManager::Pause();
    Seconds(5);
    EXPECT_TRUE(levelEnds.empty()) << "the defeat delay stretches while paused";
    PauseManager::Resume();
    Seconds(0.2);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_FALSE(levelEnds[0].IsVictory);
}

TEST_F(GameMasterTest, ADefeatPaysTheKillsDoubled) {
    // The rule wants five cannons, so the tank's death brings no victory and the plane's death
    // decides the level.
    WriteLevel("Quick", R"("EndgamCondition": "KillSelectedType", "TargetsType": "Cannon",
                          "AmountOfTargets": 5)");
    StartLevel("Quick");
    SaveData& data = SaveData::Instance();
    const int money = data.Money;
    KillNew("Test/Worth30");  // a tank worth 30 experience and 40 money
    KillPlane();
    Seconds(2.2);
    ASSERT_EQ(levelEnds.size(), 1u);
    const Skivra::testing::LevelEnd& end = levelEnds[0];
    EXPECT_FALSE(end.IsVictory);
    EXPECT_EQ(end.Stats.at(SceneElementType::Tank).Counter, 1);
    EXPECT_EQ(end.MissionExp, 0);
    EXPECT_EQ(end.MissionMoney, 0);
    // Without a mission reward the totals are twice the kills: 2 * 30 = 60 experience and 2 * 40 =
    // 80 money.
    EXPECT_EQ(end.TotalExp, 60);
    EXPECT_EQ(end.TotalMoney, 80);
    EXPECT_EQ(data.Money, money + 80);
    EXPECT_FALSE(data.IsLevelPassed("Quick"));
    EXPECT_EQ(achiever->Reports, (std::vector<std::string>{"TankKilled"}));
}

TEST_F(GameMasterTest, AFirstWinPaysTheMissionDoubledAndMarksTheLevel) {
    WriteQuickLevel("Level 7");
    const auto [missionExp, missionMoney] = GameSettings::GetLevelReward("Level 7");
    // A reward of 0 would let the checks below pass even if the mission were not paid.
    ASSERT_GT(missionMoney, 0);
    StartLevel("Level 7");
    KillNew("Test/Worth30");
    Seconds(0.5);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(levelEnds[0].MissionExp, missionExp);
    EXPECT_EQ(levelEnds[0].MissionMoney, missionMoney);
    // The mission reward is added to the kills before doubling, so it is paid twice as well.
    EXPECT_EQ(levelEnds[0].TotalExp, 2 * (30 + missionExp));
    EXPECT_EQ(levelEnds[0].TotalMoney, 2 * (40 + missionMoney));
    EXPECT_TRUE(SaveData::Instance().IsLevelPassed("Level 7"));
    // The save on disk has it too.
    SaveData::Reload();
    EXPECT_TRUE(SaveData::Instance().IsLevelPassed("Level 7"));
}

TEST_F(GameMasterTest, AReplayedWonLevelPaysTheKillsOnly) {
    WriteQuickLevel("Level 1");
    SaveData& data = SaveData::Instance();
    // Marked before the level starts, which makes the coming win a replay.
    data.MarkLevelPassed("Level 1");
    const int money = data.Money;
    StartLevel("Level 1");
    KillNew("Test/Worth30");
    Seconds(0.5);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_TRUE(levelEnds[0].IsVictory);
    EXPECT_EQ(levelEnds[0].MissionExp, 0);
    EXPECT_EQ(levelEnds[0].MissionMoney, 0);
    // Twice the tank's 40 money, with nothing added for the mission.
    EXPECT_EQ(levelEnds[0].TotalMoney, 80);
    EXPECT_EQ(data.Money, money + 80);
    // A second win must not list the level again.
    EXPECT_EQ(data.PassedLevels, (std::vector<std::string>{"Level 1"}));
    EXPECT_EQ(achiever->Reports, (std::vector<std::string>{"TankKilled"}))
        << "no level achievement";
    EXPECT_EQ(engine::Prefs::GetInt("FirstTutorStarted"), 0) << "no tutorial hand-over";
}

TEST_F(GameMasterTest, TheFirstWinOfLevelOneReachesPlayerLevelTwoAndHandsOverTheTutorial) {
    WriteQuickLevel("Level 1");
    SaveData& data = SaveData::Instance();
    // Declared before the connection, whose callback writes to it, so it outlives that connection.
    std::vector<int> levelSignals;
    engine::Connection levels =
        data.OnLevelChangedSignal.Connect([&](int level) { levelSignals.push_back(level); });
    StartLevel("Level 1");
    // A kill worth nothing: the mission reward alone is far from level 2's experience.
    files["resources/Test/Worthless.json"] =
        R"({ "components": [ { "type": "SceneElement", "Type": "Unit" } ] })";
    // The template was added after the level had started, which is early enough because it is
    // loaded for this kill.
    KillNew("Test/Worthless");
    Seconds(0.5);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(data.PlayerLevel, 2);
    EXPECT_TRUE(data.NewLevelReached);
    // Looks for level 2 among the signals instead of comparing the whole list, so other announced
    // levels do not matter.
    EXPECT_NE(std::find(levelSignals.begin(), levelSignals.end(), 2), levelSignals.end());
    EXPECT_EQ(engine::Prefs::GetInt("FirstTutorStarted"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("FirstTutorGainMoney"), 1);
    EXPECT_EQ(achiever->Reports, (std::vector<std::string>{"Mission1Complete"}));
}

// The same hand-over as for level 1, one step later: player level 3, the second tutorial's keys,
// and the upgrade lesson's money besides.
TEST_F(GameMasterTest, TheFirstWinOfLevelTwoAlsoPaysTheUpgradeLessonOnce) {
    WriteQuickLevel("Level 2");
    StartLevel("Level 2");
    KillNew("Test/Worth30");
    Seconds(0.5);
    EXPECT_EQ(SaveData::Instance().PlayerLevel, 3);
    EXPECT_EQ(engine::Prefs::GetInt("SecondTutorStarted"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("SecondTutorGainMoneyPlane"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("UpgradeTutorGainMoney"), 1);
}

TEST_F(GameMasterTest, LevelAchievementsGoByName) {
    // Levels 20 and 40 report two achievements, and the order counts because whole lists are
    // compared. Level 5 stands for the levels that report none.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Level 4", {"Mission4Complete"}},
        {"Level 10", {"Era1Finished"}},
        {"Level 20", {"HalfGameCmpleted", "Era2Finished"}},
        {"Level 30", {"Era3Finished"}},
        {"Level 40", {"GameCompleted", "Era4Finished"}},
        {"Level 5", {}},
    };
    for (const auto& [level, reports] : cases) {
        WriteQuickLevel(level);
        StartLevel(level);
        achiever->Reports.clear();
        // The victory is declared directly. A kill would add its own achievement to the list under
        // test.
        GameMaster::Instance()->FinishGameRoutined(true);
        Seconds(0.5);
        EXPECT_EQ(achiever->Reports, reports) << level;
    }
}

TEST_F(GameMasterTest, KillsAreCountedByKindWithTheirAchievements) {
    // Survive without a duration is not ended by kills, so no level achievement gets among the
    // reports.
    WriteLevel("Quick", R"("EndgamCondition": "Survive")");
    StartLevel("Quick");
    const std::pair<SceneElementType, const char*> kinds[] = {
        {SceneElementType::Unit, nullptr},
        {SceneElementType::Tank, "TankKilled"},
        {SceneElementType::Cannon, "CannonsKilled"},
        {SceneElementType::Airplane, "AirplaneKilled"},
        {SceneElementType::Building, "BuildingKilled"}};
    for (const auto& [type, report] : kinds) {
        achiever->Reports.clear();
        // The numbers are experience and money. Two kills add up to 3 + 1 = 4 and 7 + 1 = 8,
        // whatever their kind.
        SignalProvider::OnElementKilledSignal.Dispatch(type, 3, 7);
        SignalProvider::OnElementKilledSignal.Dispatch(type, 1, 1);
        const KillStat& stat = GameMaster::Instance()->StatsCounter.at(type);
        EXPECT_EQ(stat.Counter, 2);
        EXPECT_EQ(stat.Exp, 4);
        EXPECT_EQ(stat.Money, 8);
        // One report is due per kill, so two of the same; a plain unit has no achievement and
        // expects an empty list.
        const std::vector<std::string> expected =
            report ? std::vector<std::string>{report, report} : std::vector<std::string>{};
        EXPECT_EQ(achiever->Reports, expected);
    }
}

TEST_F(GameMasterTest, AMissingPlaneTemplateFliesPlaneOneInstead) {
    SaveData& data = SaveData::Instance();
    data.AddPlaneToCollection(PlaneType::Plane6);
    data.SelectPlane(PlaneType::Plane6);
    // If the selection had not taken effect, Plane1 would fly anyway and the fallback would go
    // untested.
    ASSERT_EQ(data.SelectedPlane, PlaneType::Plane6);
    files["resources/Planes/Plane6.json"] = R"({ "components": [] })";  // no Airplane on it
    WriteQuickLevel("Quick");
    StartLevel("Quick");
    ASSERT_NE(GameMaster::Plane(), nullptr);
    EXPECT_EQ(GameMaster::Plane()->name(), "Plane1");
    EXPECT_TRUE(log.Contains("No plane template at Planes/Plane6"));
}

TEST_F(GameMasterTest, WithoutAnyPlaneTheGameGoesBackToTheMenu) {
    // Plane1 is what a missing plane falls back to, so without an Airplane on it there is nothing
    // left to fly.
    files["resources/Planes/Plane1.json"] = R"({ "components": [] })";
    files["scenes/Main.json"] = R"({ "objects": [ { "name": "Menu" } ] })";
    WriteQuickLevel("Quick");
    ProjectUtils::LoadLevel("Quick");
    // Leaves frames for two scene changes, into the level and back out to the menu.
    Frames(10);
    EXPECT_TRUE(log.Contains("No plane to fly: back to the main menu"));
    ASSERT_EQ(app->scenes().sceneCount(), 1);
    EXPECT_EQ(app->scenes().GetSceneAt(0).name(), "Main");
    EXPECT_TRUE(PauseManager::IsPaused()) << "the menu reads this as a return from a level";
}

// These are statics, so they would outlive the scene and point at destroyed objects unless the
// level clears them as it goes.
TEST_F(GameMasterTest, ItsStaticsClearWhenTheLevelGoes) {
    WriteQuickLevel("Quick");
    StartLevel("Quick");
    files["scenes/Main.json"] = R"({ "objects": [ { "name": "Menu" } ] })";
    ProjectUtils::LoadMainMenu();
    Frames(2);
    EXPECT_EQ(GameMaster::Instance(), nullptr);
    EXPECT_EQ(GameMaster::Plane(), nullptr);
    EXPECT_EQ(PoolManager::GetContainer(PoolManager::Container::Elements), nullptr);
    EXPECT_FALSE(PoolManager::isEnable);
}

TEST_F(GameMasterTest, TheLevelEndScreenGetsTheStartingProgress) {
    SaveData& data = SaveData::Instance();
    data.PlayerLevel = 3;
    data.PlayerExpirience = 5;
    // Kept before the level adds any experience. The end screen must get this value and level 3,
    // not those reached after the reward.
    const float progress = data.GetExpProgress();
    WriteQuickLevel("Quick");
    StartLevel("Quick");
    KillNew("Test/Worth30");
    Seconds(0.5);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_EQ(levelEnds[0].Initiallevel, 3);
    EXPECT_FLOAT_EQ(levelEnds[0].InitialExpProgress, progress);
}

TEST_F(GameMasterTest, DebugKeysNeedABuildWithDebugMode) {
    // In a build with debug mode the request would be granted, so there would be no refusal to
    // check.
    if (Debugo::Debugger::DebugModeAvailable) GTEST_SKIP() << "this build has debug mode";
    // With an argument the call asks for the mode; without one, as below, it reads the current
    // state.
    Debugo::Debugger::IsDebugMode(true);
    EXPECT_FALSE(Debugo::Debugger::IsDebugMode());
    EXPECT_TRUE(log.Contains("Debug mode is not available in this build"));
}

}  // namespace
