/*
 * Opens the campaign map in the real menu scene and checks which level comes up selected, which
 * levels can be started, and how the sprites, the start button and the pad's bumpers follow.
 * Progress is written to the saved list of passed levels before the map opens, and OpenMap then
 * goes through the main menu and stores the panels it finds. Level and StartEnabled read the
 * stored manager, so they need an open map. The selection is shared state in LevelView::Selected,
 * apart from each level's own default state.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/SaveData.h"
#include "game/level/PauseManager.h"
#include "game/ui/CampaignPanelView.h"
#include "game/ui/LevelView.h"
#include "game/ui/LevelsManager.h"
#include "game/ui/MainMenuPanelView.h"
#include "game/ui/ScriptedGameTest.h"

namespace {

using namespace Skivra;
using Skivra::UI::LevelView;
using State = LevelView::LevelState;

// The real menu scene with every campaign level present as an (empty) scene, the campaign
// map opened from the main menu as a player opens it.
class CampaignMapTest : public Skivra::testing::ScriptedGameTest {
protected:
    void SetUp() override {
        ScriptedGameTest::SetUp();
        // A level without a scene stays locked even when it is next, so each of the 40 needs at
        // least an empty one.
        for (int n = 1; n <= 40; ++n) files["scenes/Level " + std::to_string(n) + ".json"] = "{}";
    }
    void Pass(std::initializer_list<int> levels) {
        for (int n : levels) SaveData::Instance().PassedLevels.push_back(Name(n));
    }
    void PassRange(int first, int last) {
        for (int n = first; n <= last; ++n) SaveData::Instance().PassedLevels.push_back(Name(n));
    }
    // The same string names the save entry, the scene file and the level of a map button, so all
    // three must keep to this form.
    static std::string Name(int n) { return "Level " + std::to_string(n); }
    // Returns nothing because the ASSERT macros leave the function they stand in with a plain
    // return. They end only this helper, not the test that called it.
    void OpenMap() {
        ASSERT_TRUE(app->scenes().LoadSceneNow("Main"));
        Frames(2);
        mainMenu = engine::FindObjectOfType<Skivra::UI::MainMenuPanelView>();
        ASSERT_NE(mainMenu, nullptr);
        mainMenu->OnCampaignClick();
        Frames(2);
        // The search passes over inactive objects by default, so finding the manager also shows
        // that the map is open.
        manager = engine::FindObjectOfType<Skivra::UI::LevelsManager>();
        ASSERT_NE(manager, nullptr);
    }
    LevelView& Level(int n) {
        for (const auto& level : manager->Levels())
            if (level->Level() == Name(n)) return *level;
        // A reference cannot say "not found", so a missing button throws, which the test framework
        // reports as a failure of the running test.
        throw std::runtime_error("no button for " + Name(n));
    }
    bool StartEnabled() const { return manager->StartBtn->isEnabled(); }
    static std::string Sprite(LevelView& level) {
        return level.GetComponent<engine::UISprite>()->spriteName;
    }

    Skivra::UI::MainMenuPanelView* mainMenu = nullptr;
    Skivra::UI::LevelsManager* manager = nullptr;
};

TEST_F(CampaignMapTest, ANewPlayerHasOnlyLevel1ToPlayShownSelected) {
    OpenMap();
    ASSERT_EQ(manager->Levels().size(), 40u);
    EXPECT_EQ(manager->CurrentLevel(), &Level(1));
    EXPECT_TRUE(Level(1).IsDefaultState(State::Next));
    EXPECT_EQ(Sprite(Level(1)), "SelectedLevel");
    EXPECT_EQ(LevelView::Selected.get(), &Level(1));
    EXPECT_TRUE(StartEnabled());
    EXPECT_EQ(Sprite(Level(2)), "LevelUnavailable");
    EXPECT_EQ(Level(2).IdxLabel->text, "2");
    // Selection changes the picture but not the default state: level 2 shows the selected sprite
    // although it is locked, and level 1 falls back to the sprite for the level to play next.
    Level(2).OnBtnClick();
    EXPECT_FALSE(StartEnabled()) << "a locked level can be selected, not started";
    EXPECT_EQ(Sprite(Level(2)), "SelectedLevel");
    EXPECT_EQ(Sprite(Level(1)), "CurrentLevel");
}

// The current-level rule: the first passed level followed by one not passed.
TEST_F(CampaignMapTest, TheNextLevelIsTheFirstGapAfterAPassedLevel) {
    // With 1, 2, 3 and 5 passed, 3 is the first passed level with an unpassed one after it, so 4
    // is current although 5 is done. With 2 and 3 passed, level 1 does not count as a gap because
    // no passed level precedes it, and the answer is 4. After 40 nothing follows, so the map goes
    // back to 1.
    struct Case {
        std::vector<int> passed;
        int current;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3, 4, 5}, 6}, {{1, 2, 3, 5}, 4}, {{2, 3}, 4}, {{1, 3}, 2}, {{39}, 40}, {{40}, 1},
    };
    for (const Case& c : cases) {
        // The cases share one save, so the list is emptied before each; OpenMap loads the scene
        // again, which builds the map from the new list.
        SaveData::Instance().PassedLevels.clear();
        for (int n : c.passed) Pass({n});
        OpenMap();
        EXPECT_EQ(manager->CurrentLevel(), &Level(c.current)) << "expected " << c.current;
        EXPECT_EQ(LevelView::Selected.get(), &Level(c.current));
        EXPECT_TRUE(StartEnabled());
    }
}

TEST_F(CampaignMapTest, PassedLevelsStartAndLockedOnesDoNot) {
    PassRange(1, 5);
    OpenMap();
    Level(3).OnBtnClick();
    EXPECT_TRUE(StartEnabled());
    EXPECT_EQ(manager->StartBtn->GetComponent<engine::UIKeyNavigation>()->onUp.get(),
              &Level(3).gameObject())
        << "up from the start button goes back to the selected level";
    // With 1 to 5 passed, level 6 is next and 8 is neither passed nor next. Clicking 6 after 8
    // shows that the start button is enabled again, not just left on.
    Level(8).OnBtnClick();
    EXPECT_FALSE(StartEnabled());
    Level(6).OnBtnClick();
    EXPECT_TRUE(StartEnabled());
}

TEST_F(CampaignMapTest, WithEveryLevelPassedLevel1IsNextAgain) {
    PassRange(1, 40);
    OpenMap();
    // No passed level has an unpassed one after it, so the choice falls back to level 1, which is
    // marked as next although it has been passed.
    EXPECT_EQ(manager->CurrentLevel(), &Level(1));
    EXPECT_TRUE(Level(1).IsDefaultState(State::Next));
    EXPECT_TRUE(StartEnabled());
    EXPECT_TRUE(Level(9).IsDefaultState(State::OneTime));
}

TEST_F(CampaignMapTest, OneTimeLevelsArePassedLevelsMarkedApartAndStillPlayable) {
    PassRange(1, 9);
    OpenMap();
    // A one-time level has a state of its own but shares the completed sprite, so only the state
    // tells level 9 from level 8.
    EXPECT_TRUE(Level(9).IsDefaultState(State::OneTime));
    EXPECT_EQ(Sprite(Level(9)), "LevelCompleted");
    EXPECT_TRUE(Level(8).IsDefaultState(State::Completed));
    EXPECT_EQ(manager->CurrentLevel(), &Level(10));
    Level(9).OnBtnClick();
    EXPECT_TRUE(StartEnabled());
    EXPECT_FALSE(Level(24).IsDefaultState(State::OneTime)) << "not passed";
}

TEST_F(CampaignMapTest, ANextLevelTheGameDoesNotHaveYetStaysLocked) {
    // Level 12 is one the game does not have (neither here nor in the assets).
    files.Hide("scenes/Level 12.json");
    // With 1 to 11 passed the gap rule points at 12, whose scene is hidden. The map then has no
    // current level and selects nothing, instead of falling back to level 1, until the player
    // clicks a passed one.
    PassRange(1, 11);
    OpenMap();
    EXPECT_EQ(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(LevelView::Selected.get(), nullptr);
    EXPECT_FALSE(StartEnabled());
    EXPECT_EQ(Sprite(Level(12)), "LevelUnavailable");
    Level(11).OnBtnClick();
    EXPECT_TRUE(StartEnabled());
}

TEST_F(CampaignMapTest, TheStartButtonStartsTheSelectedLevel) {
    PassRange(1, 2);
    OpenMap();
    Level(2).OnBtnClick();
    // The click goes in as a message to the button's object, so the button's own wiring is
    // exercised too.
    manager->StartBtn->gameObject().SendMessage("OnClick");
    EXPECT_EQ(SaveData::Instance().LastPlayedLevel, "Level 2");
}

TEST_F(CampaignMapTest, BackAndTheBackKeyReturnToTheMainMenu) {
    OpenMap();
    auto* campaign = engine::FindObjectOfType<Skivra::UI::CampaignPanelView>();
    ASSERT_NE(campaign, nullptr);
    EXPECT_FALSE(mainMenu->gameObject().activeSelf());
    campaign->Close();  // the back key
    Frames(30);
    EXPECT_TRUE(mainMenu->gameObject().activeSelf());
    EXPECT_FALSE(campaign->gameObject().activeSelf());
    EXPECT_EQ(mainMenu->CurrentMenu, MenuMode::MainMenu);
}

TEST_F(CampaignMapTest, TheEscapeKeyOfTheSceneClosesTheCampaign) {
    // OpenMap runs four frames, so the press at frame 20 comes when the map is already open, and
    // the 50 frames below reach past the release.
    Script("frame 20\nkey down Escape\nframe 22\nkey up Escape\n");
    OpenMap();
    auto* campaign = engine::FindObjectOfType<Skivra::UI::CampaignPanelView>();
    ASSERT_NE(campaign, nullptr);
    Frames(50);
    EXPECT_TRUE(mainMenu->gameObject().activeSelf());
    EXPECT_FALSE(campaign->gameObject().activeSelf());
}

TEST_F(CampaignMapTest, ComingBackFromALevelOpensTheMapWithTheGameRunning) {
    PassRange(1, 3);
    PauseManager::Pause();  // as leaving a level does
    ASSERT_TRUE(app->scenes().LoadSceneNow("Main"));
    Frames(30);
    EXPECT_FALSE(PauseManager::IsPaused());
    manager = engine::FindObjectOfType<Skivra::UI::LevelsManager>();
    ASSERT_NE(manager, nullptr) << "the map is open";
    EXPECT_EQ(manager->CurrentLevel(), &Level(4));
    // The main menu lies inactive behind the map, so this search has to include inactive objects.
    auto* main = engine::FindObjectOfType<Skivra::UI::MainMenuPanelView>(true);
    EXPECT_FALSE(main->gameObject().activeSelf());
}

// Bumper presses from a scripted pad, through the scene's input dispatcher. Levels 10, 20, 30
// and 40 count with the era after their own, so their left bumper lands on their own era.
class MapBumperTest : public CampaignMapTest {
protected:
    // Selects level `from`, presses the bumper, and names the level navigation moved to.
    int Jump(int from, const char* bumper) {
        // The pad is added at the start so that it is known before its first press. OpenMap takes
        // four frames and twelve more follow the click, so the press at frame 10 comes after the
        // level is selected and the release at 12 before the result is read.
        Script(std::string("frame 0\npad add 0\nframe 10\npad 0 down ") + bumper +
               "\nframe 12\npad 0 up " + bumper + "\n");
        OpenMap();
        Level(from).OnBtnClick();
        Frames(12);
        engine::UIKeyNavigation* nav = engine::UIKeyNavigation::current();
        // -1 matches no level, so lost navigation shows up as a failed comparison.
        return nav ? nav->GetComponent<LevelView>()->Idx() : -1;
    }
};

TEST_F(MapBumperTest, BumpersJumpBetweenTheErasByTheLevelNumberOverTen) {
    struct Case {
        int from;
        const char* bumper;
        int to;
    };
    // The targets follow from the level number divided by ten in whole numbers, moved by one, kept
    // within 0 to 3, then times ten plus one. RB from 10 gives 1 + 1 = 2 and so 21; LB from 40
    // gives 4 - 1 = 3 and so 31. At the ends the jump stays in its era: LB from 3 goes to 1 and RB
    // from 35 to 31.
    for (const Case& c :
         {Case{5, "RB", 11}, Case{10, "RB", 21}, Case{15, "LB", 1}, Case{19, "RB", 21},
          Case{3, "LB", 1}, Case{35, "RB", 31}, Case{40, "LB", 31}, Case{30, "LB", 21}})
        EXPECT_EQ(Jump(c.from, c.bumper), c.to) << c.from << " " << c.bumper;
}

}  // namespace
