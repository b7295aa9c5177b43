#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/data/SaveData.h"
#include "game/level/GameMaster.h"
#include "game/ui/GameEndPanelView.h"
#include "game/ui/LevelsManager.h"
#include "game/ui/ScriptedGameTest.h"
#include "tests/support/TempDir.h"

namespace {

using namespace Skivra;

// From the first launch to "Level 1" and back to the map, driven by a script. "Level 1" here
// is a test level whose units fall and die, so it is won without input.
class NewPlayerPathTest : public Skivra::testing::ScriptedGameTest {
protected:
    void SetUp() override {
        ScriptedGameTest::SetUp();
        files["scenes/Level 1.json"] = test::ReadFile(
            std::string(SKIVRA_TEST_DATA_DIR) + "/scenes/Test Level KillAllUnits.json");
        files["scenes/Level 2.json"] = "{}";
    }
    // Launches, then plays until the level-end screen is up; the script does the menus.
    Skivra::UI::GameEndPanelView* PlayToTheEndOfLevel1(const std::string& script) {
        Script(script);
        if (!app->scenes().LoadSceneNow("Start")) return nullptr;
        Frames(310);
        EXPECT_EQ(ActiveScene(), "Main") << "the intro ended";
        for (int i = 0; i < 900 && !engine::FindObjectOfType<Skivra::UI::GameEndPanelView>(); ++i)
            Frames(1);
        return engine::FindObjectOfType<Skivra::UI::GameEndPanelView>();
    }
    void BackToTheMap(Skivra::UI::GameEndPanelView& panel) {
        EXPECT_TRUE(panel.IsVictory());
        EXPECT_TRUE(SaveData::Instance().IsLevelPassed("Level 1"));
        panel.OnAcceptClick();
        Frames(30);
        EXPECT_EQ(ActiveScene(), "Main");
        auto* map = engine::FindObjectOfType<Skivra::UI::LevelsManager>();
        ASSERT_NE(map, nullptr) << "the menu opens on the campaign map";
        ASSERT_NE(map->CurrentLevel(), nullptr);
        EXPECT_EQ(map->CurrentLevel()->Level(), "Level 2");
    }
};

TEST_F(NewPlayerPathTest, WithTheMouse) {
    // Campaign at UI (0, -40), the start button at UI (440, -300); pixels from the bottom left.
    auto* panel = PlayToTheEndOfLevel1(
        "frame 330\nmouse move 640 320\nframe 332\nmouse down 0\nframe 334\nmouse up 0\n"
        "frame 380\nmouse move 1080 60\nframe 382\nmouse down 0\nframe 384\nmouse up 0\n");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(SaveData::Instance().LastPlayedLevel, "Level 1");
    BackToTheMap(*panel);
}

TEST_F(NewPlayerPathTest, WithAGamepad) {
    // A on the selected Campaign button; on the map A on the selected "Level 1" moves the
    // selection to the start button, and A again starts.
    auto* panel = PlayToTheEndOfLevel1(
        "frame 0\npad add 0\n"
        "frame 330\npad 0 down A\nframe 332\npad 0 up A\n"
        "frame 380\npad 0 down A\nframe 382\npad 0 up A\n"
        "frame 400\npad 0 down A\nframe 402\npad 0 up A\n");
    ASSERT_NE(panel, nullptr);
    BackToTheMap(*panel);
}

}  // namespace
