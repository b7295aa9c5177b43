/*
 * Runs the start scene frame by frame and checks when it hands over to "Main". A first showing
 * cannot be skipped, a later one ends on a key, and an intro that cannot play gives way to the
 * menu. Tests prepare the save, the script or a replacement scene first and call Launch()
 * afterwards, whose single frame counts towards the script's frame numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/data/SaveData.h"
#include "game/ui/ScriptedGameTest.h"
#include "game/ui/StartScreen.h"
#include "game/ui/VideoPlayer.h"

namespace {

using namespace Skivra;

// The shipped start scene: four pictures of 1.25 s, then "Main".
class StartScreenTest : public Skivra::testing::ScriptedGameTest {
protected:
    // The frame lets the scene's components start before a test looks at them.
    void Launch() {
        ASSERT_TRUE(app->scenes().LoadSceneNow("Start"));
        Frames(1);
    }
    // A start scene whose intro player has these pictures.
    void StartSceneWith(const std::string& frames) {
        // The argument is put into the scene text as it stands, so it has to be a complete JSON
        // array, such as [] or ["A"].
        files["scenes/Start.json"] = R"({"objects": [
            {"name": "UI Root", "layer": "UI", "components": [{"type": "UIRoot"}],
             "children": [{"name": "Picture", "layer": "UI",
                           "components": [{"type": "UISprite", "width": 10, "height": 10}]}]},
            {"name": "Start Screen", "components": [
              {"type": "FrameSequencePlayer", "Frames": )" +
                                     frames + R"(, "Target": "#UI Root/Picture:UISprite"},
              {"type": "StartScreen"}]}]})";
    }
};

TEST_F(StartScreenTest, TheFirstIntroPlaysToItsEndWithoutSkippingThenTheMenuLoads) {
    Script("frame 60\nkey down Space\nframe 62\nkey up Space\n");
    Launch();
    EXPECT_TRUE(SaveData::Instance().IntroShown) << "marked as seen when it starts";
    // With the frame from Launch() this makes 121 frames, about 2 s. At 1.25 s a picture the
    // second one is showing, index 1, and the key of frame 60 has come and gone.
    Frames(120);
    EXPECT_EQ(ActiveScene(), "Start") << "a key does not skip the first intro";
    auto* player = engine::FindObjectOfType<UI::FrameSequencePlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->CurrentFrame(), 1);
    Frames(200);  // 5 s in all
    EXPECT_EQ(ActiveScene(), "Main");
    // Drops the copy in memory, so the flag can only come from the stored save.
    SaveData::Reload();
    EXPECT_TRUE(SaveData::Instance().IntroShown) << "and saved";
}

TEST_F(StartScreenTest, TheIntroRunsAtItsOwnFrameRateAndGivesTheOldLimitBack) {
    engine::Application::SetTargetFrameRate(60);
    Launch();
    Frames(2);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    Frames(300);
    ASSERT_EQ(ActiveScene(), "Main");
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // The limit is set through a static call, so -1 is put back instead of leaving 60 for later
    // tests.
    engine::Application::SetTargetFrameRate(-1);
}

TEST_F(StartScreenTest, AnIntroSeenBeforeIsSkippedByAnyKey) {
    SaveData::Instance().MarkIntroShown();
    Script("frame 30\nkey down Return\nframe 32\nkey up Return\n");
    Launch();
    // 29 frames with the one from Launch(), just before the key goes down at 30; four more go past
    // it.
    Frames(28);
    EXPECT_EQ(ActiveScene(), "Start");
    Frames(4);
    EXPECT_EQ(ActiveScene(), "Main");
}

TEST_F(StartScreenTest, AnIntroThatCannotPlayGoesStraightToTheMenu) {
    // One missing picture is enough to give up the whole intro, even though the first name in the
    // list is a real one.
    for (const std::string frames : {R"([])", R"(["IntroFrame1", "NoSuchPicture"])"}) {
        StartSceneWith(frames);
        Launch();
        Frames(3);
        EXPECT_EQ(ActiveScene(), "Main") << frames;
    }
    EXPECT_TRUE(log.Contains("The intro picture \"NoSuchPicture\" is missing"));
    EXPECT_TRUE(log.Contains("The intro cannot be played: on to the menu"));
}

TEST_F(StartScreenTest, AStartScreenWithoutAPlayerGoesToTheMenu) {
    files["scenes/Start.json"] =
        R"({"objects": [{"name": "Start Screen", "components": [{"type": "StartScreen"}]}]})";
    Launch();
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Main");
}

}  // namespace
