/*
 * Plays small test levels to their end and checks the screen that then opens: outcome, rewards,
 * icons, and what its buttons lead to. PlayUntilTheEnd loads a level, waits for the game master,
 * kills the plane if a defeat is wanted, and steps frames until the panel exists. The tests read
 * the panel directly, but press its buttons by message and then follow the change of scene. The
 * screen pauses the level, so whatever moves on it has to run on real time.
 */
#include "game/ui/GameEndPanelView.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ImageEffects.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/GameTestFixture.h"
#include "game/level/GameMaster.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"
#include "game/plane/Airplane.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/LabelCounterEffect.h"

namespace {

using namespace Skivra;

// The plain level-end screen, opened by the game master at the end of a test level.
class GameEndPanelTest : public Skivra::testing::GameTest {
protected:
    // Plays the level until the level-end screen is up.
    UI::GameEndPanelView* PlayUntilTheEnd(const std::string& level, bool killThePlane) {
        ProjectUtils::LoadLevel(level);
        // Both waits are bounded, at 30 and 600 frames, so a level that never starts or never ends
        // returns null and fails the caller's check instead of hanging the run. The plane is
        // reached through the game master, so it can be killed only after the first wait.
        for (int i = 0; i < 30 && !GameMaster::Instance(); ++i) Frames(1);
        if (!GameMaster::Instance()) return nullptr;
        if (killThePlane) GameMaster::Plane()->Kill();
        for (int i = 0; i < 600 && !engine::FindObjectOfType<UI::GameEndPanelView>(); ++i)
            Frames(1);
        return engine::FindObjectOfType<UI::GameEndPanelView>();
    }
    // The panel holds its labels in handles while GetComponent gives plain pointers, hence the two
    // overloads. Both turn a missing label into an empty string, so a comparison fails without
    // reading through null.
    static std::string Text(const engine::Handle<engine::UILabel>& label) {
        return label ? label->text : "";
    }
    static std::string Text(const engine::UILabel* label) { return label ? label->text : ""; }
};

TEST_F(GameEndPanelTest, AVictoryShowsTheOutcomeAndTheRewardsAndPausesTheLevel) {
    UI::GameEndPanelView* panel = PlayUntilTheEnd("Test Level KillAllUnits", false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform().parent()->gameObject().name(), "UIDialogs");
    EXPECT_TRUE(panel->IsVictory());
    EXPECT_EQ(Text(panel->TitleLabel), "Mission complete!");
    Seconds(1.5);
    // The counts run on real time, the game being paused.
    EXPECT_EQ(panel->TotalExpLabel->CurrentValue(), 20);
    EXPECT_EQ(panel->TotalMoneyLabel->CurrentValue(), 50);
    // The counter's value and the label's text are checked separately, since a correct count could
    // still be written out wrongly.
    EXPECT_EQ(Text(panel->TotalExpLabel->GetComponent<engine::UILabel>()), "+ 20 xp");
    EXPECT_FALSE(panel->ReplayBtn->activeSelf()) << "no replay after a victory";
    EXPECT_TRUE(PauseManager::IsPaused());
    Frames(20);
    EXPECT_TRUE(engine::FindObjectOfType<engine::VignetteEffect>()->enabled())
        << "the level behind the screen is blurred";
}

// Each kind's icon, at its own picture size, is drawn inside its line's frame (the soldier
// and the building used to stick out over the lines above and below).
TEST_F(GameEndPanelTest, EveryKindsIconSitsInsideItsLine) {
    UI::GameEndPanelView* panel = PlayUntilTheEnd("Test Level KillAllUnits", false);
    ASSERT_NE(panel, nullptr);
    Frames(1);
    ASSERT_EQ(panel->Slots().size(), 5u);
    for (const auto& slot : panel->Slots()) {
        const engine::UISprite* icon = slot->Icon.get();
        const engine::Transform* row = slot->transform().Find("Row");
        ASSERT_TRUE(icon && row);
        SCOPED_TRACE(icon->spriteName);
        const auto* frame = row->gameObject().GetComponent<engine::UISprite>();
        // Heights are multiplied by the scale accumulated through the parents, because icon and
        // frame can be scaled differently and their raw sizes do not compare. In a frame 40 high,
        // for example, a 64 high icon needs a scale of at most 36 / 64 = 0.5625 to leave the
        // margin of 4.
        const float iconHeight = icon->height * icon->transform().lossyScale().y;
        const float rowHeight = frame->height * row->lossyScale().y;
        EXPECT_FLOAT_EQ(icon->height, 64.f) << "the picture's own size";
        EXPECT_LE(iconHeight, rowHeight - 4);
        // The width is held against the frame's height, not its width, so the icon has to fit a
        // square at that height.
        EXPECT_LE(icon->width * icon->transform().lossyScale().x, rowHeight);
    }
}

TEST_F(GameEndPanelTest, ADefeatOffersAReplayThatStartsTheLevelAgain) {
    UI::GameEndPanelView* panel = PlayUntilTheEnd("Test Level Survive", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsVictory());
    EXPECT_EQ(Text(panel->TitleLabel), "Mission failed");
    // White text would have green at 1, so 0 shows that the title was recoloured for the defeat.
    EXPECT_FLOAT_EQ(panel->TitleLabel->color.g, 0);
    ASSERT_TRUE(panel->ReplayBtn->activeSelf());
    // The handle turns false once the old game master is destroyed. The loop below needs it,
    // because Instance alone is still the old master right after the click and would end the wait
    // at once.
    const engine::Handle<GameMaster> before = GameMaster::Instance();

    panel->ReplayBtn->SendMessage("OnClick");
    for (int i = 0; i < 30 && (before || !GameMaster::Instance()); ++i) Frames(1);
    ASSERT_NE(GameMaster::Instance(), nullptr);
    EXPECT_FALSE(PauseManager::IsPaused()) << "the new level starts running";
    EXPECT_EQ(app->scenes().GetActiveScene().name(), "Test Level Survive");
    EXPECT_EQ(ProjectUtils::LevelReplayCounter, 1);
}

TEST_F(GameEndPanelTest, AcceptGoesBackToTheMenu) {
    // A bare menu scene gives Accept something to load without bringing in the real menu.
    files["scenes/Main.json"] = R"({ "objects": [ { "name": "Menu" } ] })";
    UI::GameEndPanelView* panel = PlayUntilTheEnd("Test Level Survive", true);
    ASSERT_NE(panel, nullptr);
    engine::World::Current()->Find("Accept")->SendMessage("OnClick");
    Frames(2);
    EXPECT_EQ(app->scenes().GetActiveScene().name(), "Main");
    // Unlike a replay, going back to the menu leaves the pause on, and the single object in this
    // scene has no component that could lift it.
    EXPECT_TRUE(PauseManager::IsPaused());
}

TEST_F(GameEndPanelTest, ADialogWithoutItsContainerIsReportedAndNotMade) {
    // No level is opened first, so there is no container to hold the panel; the result is null and
    // a logged error, not a panel without a parent.
    EXPECT_EQ(UI::DialogsManager::Show(GUIElements::GameEndPanel), nullptr);
    EXPECT_TRUE(
        log.Contains("Dialog Prefabs/UI/GameEndPanel cannot be shown: no UIDialogs container"));
}

}  // namespace
