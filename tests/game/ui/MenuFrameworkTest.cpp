/*
 * Tests animated dialogs that fade in and out, and a panel that shows the child views belonging to
 * the current mode. The dialog tests call Show and Hide at chosen moments, let a number of frames
 * pass, and then read the tween's factor and whether the object is active. Frame counts stand for
 * time at 60 a second, so the 0.5 s fade needs 30 frames and the tests wait longer before they
 * check an end state.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIPanel.h"
#include "game/GameTestFixture.h"
#include "game/level/PauseManager.h"
#include "game/ui/BaseAnimatedDialog.h"
#include "game/ui/PanelMenuBase.h"

namespace {

using namespace Skivra;
using Skivra::UI::BaseAnimatedDialog;
using Skivra::UI::MenuBase;
using Skivra::UI::PanelMenuBase;

// Animated views on objects of their own, with a fade of 0.5 s of real time.
class MenuFrameworkTest : public Skivra::testing::GameTest {
protected:
    // Returns the dialog on an inactive object, as a hidden view would be. The fade starts out
    // disabled, so it plays only once something starts it, and the delay is set before the first
    // Show.
    BaseAnimatedDialog& Dialog(const std::string& name, bool withTween, float delay = 0) {
        engine::GameObject* go = engine::CreateGameObject(name);
        go->AddComponent<engine::UIPanel>();
        if (withTween) {
            auto& fade = go->AddComponent<engine::TweenAlpha>();
            fade.from = 0;
            fade.to = 1;
            fade.duration = 0.5f;
            fade.SetEnabled(false);
        }
        auto& dialog = go->AddComponent<BaseAnimatedDialog>();
        dialog.TweenActivationDelay = delay;
        go->SetActive(false);
        return dialog;
    }
    static engine::TweenAlpha& Fade(BaseAnimatedDialog& d) {
        return *d.GetComponent<engine::TweenAlpha>();
    }
};

TEST_F(MenuFrameworkTest, ShowTwicePlaysTheForwardAnimationOnce) {
    BaseAnimatedDialog& d = Dialog("Dialog", true);
    d.Show();
    Frames(15);  // a quarter of a second into the fade
    // 15 of the 30 frames put the factor near 0.5. A restart by the second Show would drop it
    // towards 0, which the comparison with halfway would catch.
    const float halfway = Fade(d).tweenFactor();
    EXPECT_GT(halfway, 0.3f);
    d.Show();
    EXPECT_FLOAT_EQ(Fade(d).tweenFactor(), halfway) << "a second Show does not restart it";
    Frames(30);
    EXPECT_TRUE(d.IsVisible);
    EXPECT_FLOAT_EQ(Fade(d).tweenFactor(), 1);
    EXPECT_TRUE(d.gameObject().activeSelf());
}

TEST_F(MenuFrameworkTest, HideRunsTheReverseAnimationAndOnlyThenSwitchesTheViewOff) {
    BaseAnimatedDialog& d = Dialog("Dialog", true);
    d.Hide();
    EXPECT_FALSE(d.gameObject().activeSelf()) << "hiding a hidden dialog does nothing";
    d.Show();
    Frames(40);
    d.Hide();
    EXPECT_FALSE(d.IsVisible);
    // 10 frames are about 0.17 s of the 0.5 s fade, so the object must still be active; 40 frames
    // in all are past its end.
    Frames(10);
    EXPECT_TRUE(d.gameObject().activeSelf()) << "still fading out";
    Frames(30);
    EXPECT_FALSE(d.gameObject().activeSelf());
}

TEST_F(MenuFrameworkTest, ShowDuringTheHideCancelsTheEndOfTheHide) {
    BaseAnimatedDialog& d = Dialog("Dialog", true);
    d.Show();
    Frames(40);
    d.Hide();
    Frames(10);
    d.Show();
    // A full second, longer than the interrupted hide had left. If its final step were still
    // pending, it would switch the object off within this wait.
    Frames(60);
    EXPECT_TRUE(d.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Fade(d).tweenFactor(), 1);
}

TEST_F(MenuFrameworkTest, HideForcedOnAHiddenDialogStillPlaysTheReverseAndSwitchesItOff) {
    BaseAnimatedDialog& d = Dialog("Dialog", true);
    // Activates the object without Show, so it is on screen while IsVisible is false. The factor
    // is then set to 1 to give the reverse fade its whole way to run.
    d.gameObject().SetActive(true);
    ASSERT_FALSE(d.IsVisible);
    Fade(d).SetTweenFactor(1);
    d.HideForced();
    EXPECT_EQ(Fade(d).direction(), -1);
    Frames(40);
    EXPECT_FALSE(d.gameObject().activeSelf());
}

TEST_F(MenuFrameworkTest, WithoutTweensShowAndHideAreInstantAndDestroyOnCloseDestroys) {
    BaseAnimatedDialog& d = Dialog("Plain", false);
    d.DestroyOnClose = true;
    d.Show();
    EXPECT_TRUE(d.gameObject().activeSelf());
    d.Hide();
    // The destroyed object is looked up after one frame, which gives the destruction time to take
    // effect.
    Frames(1);
    EXPECT_EQ(engine::World::Current()->Find("Plain"), nullptr);
}

TEST_F(MenuFrameworkTest, HideImmediateResetsTheTweensWithoutPlaying) {
    BaseAnimatedDialog& d = Dialog("Dialog", true);
    d.Show();
    Frames(40);
    d.HideImmediate();
    EXPECT_FALSE(d.gameObject().activeSelf());
    // The factor is back at the start and the tween disabled, so a later Show begins from a clean
    // state.
    EXPECT_FLOAT_EQ(Fade(d).tweenFactor(), 0);
    EXPECT_FALSE(Fade(d).enabled());
}

TEST_F(MenuFrameworkTest, TheStartDelayIsRealTimeSoItRunsWhileTheGameIsPaused) {
    BaseAnimatedDialog& d = Dialog("Dialog", true, 0.5f);
    PauseManager::Pause();
    d.Show();
    // 20 frames are 0.33 s, short of the 0.5 s delay; the next 15 bring it to 0.58 s. The
    // remaining 40 frames leave room for the whole fade, which must also run during the pause.
    Frames(20);
    EXPECT_FALSE(Fade(d).enabled()) << "still waiting";
    Frames(15);
    EXPECT_TRUE(Fade(d).enabled()) << "the delay passed on the real clock";
    Frames(40);
    EXPECT_FLOAT_EQ(Fade(d).tweenFactor(), 1);
    // Ends the pause here so that it does not carry over into later tests.
    PauseManager::Resume();
}

TEST_F(MenuFrameworkTest, HideDuringTheStartDelayCancelsTheDelayedStart) {
    BaseAnimatedDialog& d = Dialog("Dialog", false, 0.5f);
    auto& fade = d.gameObject().AddComponent<engine::TweenAlpha>();
    fade.SetEnabled(false);
    d.Show();
    Frames(10);
    d.Hide();
    // Together with the 10 frames before Hide this makes about 0.83 s, well past the moment the
    // delayed start was due.
    Frames(40);
    EXPECT_FALSE(fade.enabled());
}

// A panel with three plain children: A (MainMenu), B (Map) and C (Map).
class PanelMenuTest : public MenuFrameworkTest {
protected:
    void SetUp() override {
        MenuFrameworkTest::SetUp();
        panel = &engine::CreateGameObject("Panel")->AddComponent<PanelMenuBase>();
        for (auto [name, mode] : {std::pair{"A", MenuMode::MainMenu}, std::pair{"B", MenuMode::Map},
                                  std::pair{"C", MenuMode::Map}}) {
            auto& view = engine::CreateGameObject(name)->AddComponent<MenuBase>();
            panel->Menus.push_back({engine::Handle<MenuBase>(&view), mode});
        }
    }
    // Joins the names of the active views in the order of Menus, so one string checks both what is
    // shown and what is hidden. View is dereferenced without a check, so each entry needs a live
    // view.
    std::string Shown() const {
        std::string out;
        for (const auto& entry : panel->Menus)
            if (entry.View->gameObject().activeSelf()) out += entry.View->gameObject().name();
        return out;
    }
    PanelMenuBase* panel = nullptr;
};

TEST_F(PanelMenuTest, ExactlyTheChildrenOfTheCurrentModeAreShown) {
    panel->SetMenuMode(MenuMode::Map);
    EXPECT_EQ(Shown(), "BC") << "two entries share the mode";
    panel->SetMenuMode(MenuMode::MainMenu);
    EXPECT_EQ(Shown(), "A");
    panel->SetMenuMode(MenuMode::Shop);
    EXPECT_EQ(Shown(), "") << "a mode no entry has hides them all";
    // Brings B and C back first, so that HideAll has something to hide.
    panel->SetMenuMode(MenuMode::Map);
    panel->HideAll();
    EXPECT_EQ(Shown(), "");
}

TEST_F(PanelMenuTest, TheOptionsSectionTakesThePlaceOfTheOptionsEntry) {
    auto& placeholder = engine::CreateGameObject("Placeholder")->AddComponent<MenuBase>();
    panel->Menus.push_back({engine::Handle<MenuBase>(&placeholder), MenuMode::Options});
    auto& section = engine::CreateGameObject("Section")->AddComponent<MenuBase>();
    panel->SetMenu(&section, MenuMode::Options);
    panel->SetMenuMode(MenuMode::Options);
    EXPECT_TRUE(section.gameObject().activeSelf());
    // SetMenu puts the section into the existing Options entry, so the last entry now points at
    // the section and no longer at the placeholder.
    EXPECT_EQ(panel->Menus.back().View.get(), &section);
}

}  // namespace
