/*
 * Drives levels through their whole life: asked for by name, loaded beside the loader scene,
 * merged, played frame by frame, then ended or left for the menu. The fixture's files map puts
 * scene and template text under a path, StartLevel or ProjectUtils::LoadLevel begins a load, and
 * Frames or Seconds lets the engine act on it. A check placed before any frame has run therefore
 * sees just what the call did at once. Results are read from levelEnds, log, the static managers
 * and SaveData, which is reloaded where a test is about saving.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "game/data/SaveData.h"
#include "game/elements/PoolManager.h"
#include "game/level/LevelTestFixture.h"
#include "game/level/LoadingScreen.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"

namespace {

using namespace Skivra;

// Adds nothing to the shared fixture; its own name groups the tests of starting, ending and
// leaving a level.
class LevelFlowTest : public Skivra::testing::LevelTest {};

// The six test levels (tests/data/scenes), played without input: their units fall and die
// on landing, the plane flies straight on.
struct TestLevelCase {
    // Completes the scene name after "Test Level " and is also the text the report must give as
    // the goal.
    const char* Goal;
    bool Victory;
    double EndsBefore;  // seconds of play
    // The table writes the totals as sums: the first row's 2 * (3 * 2 + 4) is 20 exp and its 2 *
    // (3 * 5 + 10) is 50 money.
    int TotalExp;
    int TotalMoney;
};

TEST_F(LevelFlowTest, EachTestLevelStartsThroughTheLoaderAndEndsWithItsGoal) {
    const TestLevelCase cases[] = {
        {"KillAllUnits", true, 3, 2 * (3 * 2 + 4), 2 * (3 * 5 + 10)},
        {"KillTargets", true, 3, 2 * (2 + 6), 2 * (5 + 12)},
        {"KillSelectedType", true, 3, 2 * (2 * 6 + 2), 2 * (2 * 12 + 5)},
        {"DestroyBuildings", true, 3, 2 * (2 * 4), 2 * (2 * 10)},
        {"Survive", true, 7, 0, 0},
        {"FlyThrough", true, 6, 0, 0},
    };
    for (const TestLevelCase& c : cases) {
        const std::string level = std::string("Test Level ") + c.Goal;
        // The six levels share one fixture. An end left over from the level before would stop the
        // frame loop at once and spoil the count of 1.
        levelEnds.clear();
        StartLevel(level);
        EXPECT_EQ(engine::World::Current()->Find("Loader Root"), nullptr)
            << "the loader's picture is gone";
        // Stops at the first reported end or after EndsBefore * 60 frames, 180 for a limit of 3. A
        // level that runs past its limit then fails the size check with 0 ends.
        for (int frame = 0; frame < c.EndsBefore * 60 && levelEnds.empty(); ++frame) Frames(1);
        ASSERT_EQ(levelEnds.size(), 1u) << level;
        EXPECT_EQ(levelEnds[0].IsVictory, c.Victory) << level;
        EXPECT_EQ(levelEnds[0].MissionExp, 0) << level << " is outside the campaign";
        EXPECT_EQ(levelEnds[0].TotalExp, c.TotalExp) << level;
        EXPECT_EQ(levelEnds[0].TotalMoney, c.TotalMoney) << level;
        const engine::Json& report = app->reportExtras()["level"];
        EXPECT_EQ(report["name"], level);
        EXPECT_EQ(report["goal"], c.Goal);
        EXPECT_EQ(report["outcome"], c.Victory ? "victory" : "defeat");
        EXPECT_EQ(report["total_money"], c.TotalMoney);
    }
}

TEST_F(LevelFlowTest, TheLoaderMergesIntoTheLevelAndTheLevelIsActiveFromItsStart) {
    // LoadLevel is called directly and the frames are stepped one at a time, to stop on the frame
    // in which the game master appears. That is the moment before the merge, when both scenes are
    // still loaded.
    ProjectUtils::LoadLevel("Test Level Survive");
    for (int i = 0; i < 30 && !GameMaster::Instance(); ++i) Frames(1);
    ASSERT_NE(GameMaster::Instance(), nullptr);
    EXPECT_EQ(app->scenes().GetActiveScene().name(), "Test Level Survive");
    EXPECT_EQ(app->scenes().sceneCount(), 2) << "the loader is still beside it";
    EXPECT_EQ(GameMaster::Plane()->gameObject().scene()->name(), "Test Level Survive");
    Frames(3);
    ASSERT_EQ(app->scenes().sceneCount(), 1);
    EXPECT_NE(engine::World::Current()->Find("Loader"), nullptr) << "merged, not destroyed";
    EXPECT_EQ(engine::World::Current()->Find("Loader Root"), nullptr);
}

TEST_F(LevelFlowTest, AStartAskedForWhileALevelIsLoadingIsRefused) {
    // The first start leaves the replay counter at 0, the accepted replay makes it 1, the refused
    // call leaves it there and the last call makes it 2.
    StartLevel("Test Level Survive");
    ProjectUtils::LoadLevel("Test Level Survive");  // replay, clicked twice
    Frames(1);
    ProjectUtils::LoadLevel("Test Level Survive");
    EXPECT_TRUE(log.Contains("A level is loading already: Test Level Survive waits for nothing"));
    for (int i = 0; i < 30; ++i) Frames(1);
    EXPECT_EQ(app->scenes().sceneCount(), 1);
    EXPECT_EQ(ProjectUtils::LevelReplayCounter, 1) << "the refused start does not count";
    // No frame runs between this call and the check: the counter goes up when the start is
    // accepted, not when the level is in place.
    ProjectUtils::LoadLevel("Test Level Survive");  // once in place, a new start goes ahead
    EXPECT_EQ(ProjectUtils::LevelReplayCounter, 2);
}

TEST_F(LevelFlowTest, ALevelThatDoesNotLoadReturnsToTheMenu) {
    // The menu must exist as a scene, as the failed load ends there; "Level 99" has no file, so
    // its load fails.
    files["scenes/Main.json"] = R"({ "objects": [ { "name": "Menu" } ] })";
    ProjectUtils::LoadLevel("Level 99");
    Frames(12);
    EXPECT_TRUE(log.Contains("The level \"Level 99\" could not be loaded"));
    ASSERT_EQ(app->scenes().sceneCount(), 1);
    EXPECT_EQ(app->scenes().GetSceneAt(0).name(), "Main");
}

TEST_F(LevelFlowTest, TheSeventhStartInARowEarnsTheReplayAchievementAndEveryOneAfter) {
    // A different last level makes the first start of the loop a fresh one and not a replay.
    SaveData::Instance().LastPlayedLevel = "Level 2";
    std::vector<int> reportsAfterStart;
    for (int start = 1; start <= 8; ++start) {
        StartLevel("Test Level Survive");
        reportsAfterStart.push_back(static_cast<int>(achiever->Reports.size()));
    }
    // Entry i holds the reports after start i + 1: none for six starts, one after the seventh, two
    // after the eighth.
    EXPECT_EQ(reportsAfterStart, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2}));
    StartLevel("Test Level FlyThrough");  // another level starts the count over
    // The first of these two starts puts the counter back to 0 and the second makes it 1, far from
    // another report, so the reports stay at 2.
    StartLevel("Test Level FlyThrough");
    EXPECT_EQ(achiever->Reports.size(), 2u);
    EXPECT_EQ(ProjectUtils::LevelReplayCounter, 1);
}

TEST_F(LevelFlowTest, StartingALevelSavesItAsTheLastPlayedAndClearsTheLevelState) {
    engine::GameObject* stale = engine::CreateGameObject("Stale");
    PoolManager::Add(*stale);
    // No frame follows, so the pool, its switch, the loader's level name and the save must all be
    // dealt with inside this call.
    ProjectUtils::LoadLevel("Level 5");
    EXPECT_TRUE(PoolManager::Pool.empty());
    EXPECT_FALSE(PoolManager::isEnable);
    EXPECT_EQ(UI::LoadingScreen::LevelName(), "Level 5");
    // Reads the save back, so that the next check proves the level was written and not just set in
    // memory.
    SaveData::Reload();
    EXPECT_EQ(SaveData::Instance().LastPlayedLevel, "Level 5");
}

TEST_F(LevelFlowTest, DestroyBuildingsCountsTheBuildingsStandingAtTheStart) {
    files["resources/Test/House.json"] = R"({ "tag": "Building", "components": [
        { "type": "SceneElement", "Type": "Building" } ] })";
    // The amount of 9 is wrong on purpose: the count taken at the start must replace it. A and B
    // give 2, and the inactive Ruin is left out.
    WriteLevel("Houses", R"("EndgamCondition": "DestroyBuildings", "AmountOfTargets": 9)",
               R"({ "template": "Test/House", "name": "A", "position": [40, 30, 0] },
                  { "template": "Test/House", "name": "B", "position": [44, 30, 0] },
                  { "template": "Test/House", "name": "Ruin", "active": false })");
    StartLevel("Houses");
    EXPECT_EQ(GameMaster::Instance()->AmountOfTargets, 2);
    // First of the two kills needed, so the level must go on; killing A below is the second and
    // brings the victory.
    KillNew("Test/House");  // one that was not there at the start counts too
    EXPECT_TRUE(levelEnds.empty());
    engine::World::Current()->Find("A")->GetComponent<SceneElement>()->KillLocal();
    Seconds(0.5);
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_TRUE(levelEnds[0].IsVictory);
}

TEST_F(LevelFlowTest, LoadMainMenuSavesClearsPausesAndLeaves) {
    files["scenes/Main.json"] = R"({ "objects": [ { "name": "Menu" } ] })";
    StartLevel("Test Level Survive");
    // Changed in memory alone; the reload at the end finds 4321 because LoadMainMenu saves before
    // it leaves.
    SaveData::Instance().Money = 4321;
    std::vector<bool> pauses;
    engine::Connection c =
        PauseManager::OnPauseStateChangedSignal.Connect([&](bool p) { pauses.push_back(p); });
    ProjectUtils::LoadMainMenu();
    // Pause, signal and pool are checked before a frame runs, while the level is still the active
    // scene; the change to the menu needs the next frame.
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    EXPECT_FALSE(PoolManager::isEnable);
    Frames(1);
    EXPECT_EQ(app->scenes().GetActiveScene().name(), "Main");
    SaveData::Reload();
    EXPECT_EQ(SaveData::Instance().Money, 4321);
}

TEST_F(LevelFlowTest, TheLoaderFindsTheSpritesOfTheLevelAndOfTheTemplatesItNames) {
    // Strings anywhere name sprites: in the scene, in templates it names and theirs, as UI
    // atlas names, as whole folders. What names no sprite is left out; loops end.
    files["scenes/Sprite Level.json"] = R"({ "objects": [
        { "template": "Test/Outer", "name": "Outer" },
        { "name": "Badge", "components": [ { "type": "UISprite", "spriteName": "ArrowLeft" } ] },
        { "name": "Ball", "components": [ { "type": "SpriteRenderer",
                                            "sprite": "Units/E2/Balloon.png" } ] },
        { "name": "Odd", "tag": "../ui/ArrowLeft", "layer": "NoSuchSprite" } ] })";
    files["resources/Test/Outer.json"] = R"({ "components": [
        { "type": "Unit", "Explosion": "Test/Inner", "Self": "Test/Outer" } ] })";
    files["resources/Test/Inner.json"] = R"({ "children": [
        { "components": [ { "type": "SpriteRenderer", "sprite": "Units/E2/Cannon/Barrel" } ] } ],
        "frames": "Units/E2/Plane/Propeller", "back": "Test/Outer" })";
    // The second argument holds further names to search beside the scene. Birch can come from
    // there alone, and the unknown boss must add nothing.
    const std::vector<std::string> paths = UI::LoadingScreen::SpritePathsOf(
        "Sprite Level", {"Bosses/NoSuchBoss", "Trees/Plants/Birch"});
    const std::set<std::string> found(paths.begin(), paths.end());
    EXPECT_EQ(found.size(), paths.size()) << "each sprite once";
    engine::SpriteLibrary& library = engine::SpriteLibrary::Shared();
    std::vector<std::string> expected = {"ui/ArrowLeft", "Units/E2/Balloon",
                                         "Units/E2/Cannon/Barrel", "Trees/Plants/Birch"};
    const std::vector<std::string> propeller = library.KeysIn("Units/E2/Plane/Propeller");
    // An empty folder would add nothing to the expected list, and the test would pass without
    // having checked folders.
    ASSERT_FALSE(propeller.empty());
    expected.insert(expected.end(), propeller.begin(), propeller.end());
    for (const std::string& path : expected) EXPECT_TRUE(found.count(path)) << path;
    // "Units/E2/Balloon" is a template too, whose sprites come along; nothing else does.
    EXPECT_TRUE(found.count("Wrecks/E2/Balloon"));
    for (const std::string& path : found)
        EXPECT_TRUE(std::filesystem::is_regular_file(library.FileOf(path))) << path;
    EXPECT_TRUE(UI::LoadingScreen::SpritePathsOf("No Such Level").empty());
}

TEST_F(LevelFlowTest, ALevelOfTheGameNamesOnlySpritesThatExist) {
    const std::vector<std::string> paths =
        UI::LoadingScreen::SpritePathsOf("Level 26", UI::LoadingScreen::PlayerPlaneNames());
    engine::SpriteLibrary& library = engine::SpriteLibrary::Shared();
    // A lower bound, since the file check below would pass on an empty list.
    EXPECT_GT(paths.size(), 20u);
    for (const std::string& path : paths)
        EXPECT_TRUE(std::filesystem::is_regular_file(library.FileOf(path))) << path;
    // The HUD's pictures are among them, and the plane's.
    EXPECT_TRUE(std::any_of(paths.begin(), paths.end(),
                            [](const std::string& p) { return p.starts_with("ui/"); }));
    EXPECT_TRUE(std::any_of(paths.begin(), paths.end(),
                            [](const std::string& p) { return p.starts_with("PlaneSprites/"); }));
}

TEST(ProjectUtilsTest, LevelIndexIsTheFirstRunOfDigits) {
    // "L2 v3" stops at the first run and gives 2. A number too long for an int gives 0, the same
    // as a name without digits, so 0 stands for no index.
    const std::pair<const char*, int> cases[] = {
        {"Level 27", 27}, {"Level 1", 1}, {"Main", 0},
        {"", 0},          {"L2 v3", 2},   {"Level 99999999999999999999", 0}};
    for (const auto& [name, idx] : cases) EXPECT_EQ(ProjectUtils::GetLevelIdx(name), idx) << name;
}

TEST_F(LevelFlowTest, SceneNameTests) {
    // The capitals are deliberate: the menu is recognised whatever the case of its name.
    files["scenes/MAIN.json"] = R"({ "objects": [] })";
    files["scenes/Level 8.json"] = R"({ "objects": [] })";
    ASSERT_TRUE(app->scenes().LoadSceneNow("MAIN"));
    EXPECT_TRUE(ProjectUtils::IsMainMenu());
    EXPECT_FALSE(ProjectUtils::IsGameScene());
    ASSERT_TRUE(app->scenes().LoadSceneNow("Level 8"));
    EXPECT_FALSE(ProjectUtils::IsMainMenu());
    EXPECT_TRUE(ProjectUtils::IsGameScene());
}

TEST_F(LevelFlowTest, TheCurrentLevelIsTheFirstLoadedSceneNamedLevel) {
    files["scenes/Loader.json"] = R"({ "objects": [] })";
    files["scenes/Level 8.json"] = R"({ "objects": [] })";
    // Marked before anything is loaded, so the first check is false for want of a level scene and
    // not for want of progress.
    SaveData::Instance().MarkLevelPassed("Level 8");
    ASSERT_TRUE(app->scenes().LoadSceneNow("Loader"));
    EXPECT_FALSE(ProjectUtils::IsCurrentLevelPassed());
    // Additive keeps the Loader loaded and first in the list, so the search has to pass over it.
    ASSERT_TRUE(app->scenes().LoadSceneNow("Level 8", engine::LoadSceneMode::Additive));
    EXPECT_TRUE(ProjectUtils::IsCurrentLevelPassed()) << "the loader comes first but is no level";
}

TEST_F(LevelFlowTest, TheGameIsCompletedWithEveryCampaignLevelPassed) {
    SaveData& data = SaveData::Instance();
    // Passes 39 of the 40 levels; one missing level is enough to leave the game uncompleted.
    for (int i = 1; i < 40; ++i) data.MarkLevelPassed("Level " + std::to_string(i));
    EXPECT_FALSE(ProjectUtils::IsGameCompleted());
    data.MarkLevelPassed("Level 40");
    EXPECT_TRUE(ProjectUtils::IsGameCompleted());
}

TEST_F(LevelFlowTest, PauseIsTheTimeScaleZero) {
    std::vector<bool> signals;
    engine::Connection c =
        PauseManager::OnPauseStateChangedSignal.Connect([&](bool p) { signals.push_back(p); });
    PauseManager::Pause();
    EXPECT_TRUE(PauseManager::IsPaused());
    // Any scale other than 0 ends the pause, but silently. Resume still sends its false afterwards
    // and puts the scale back to 1.
    PauseManager::SetScale(0.5f);
    EXPECT_FALSE(PauseManager::IsPaused());
    PauseManager::Resume();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(signals, (std::vector<bool>{true, false})) << "SetScale sends nothing";
}

}  // namespace
