/*
 * Checks small menu helpers one at a time: coordinate conversion, texture scrolling, level
 * numbers, button sounds and upward navigation. Apart from the conversion, which needs the menu
 * scene and its camera, the tests build a bare object and call the component directly. Components
 * that read their settings on being switched on are added to an inactive object, filled in and
 * then activated.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "game/GameTestFixture.h"
#include "game/level/PauseManager.h"
#include "game/ui/BtnSound.h"
#include "game/ui/CampaignNavigationMapper.h"
#include "game/ui/LevelView.h"
#include "game/ui/ScrollingUVs.h"
#include "game/ui/UiSpaceConversions.h"

namespace {

using namespace Skivra;
using Skivra::UI::UiSpaceConversions;

class UiHelpersTest : public Skivra::testing::GameTest {};

TEST_F(UiHelpersTest, RootAndScreenPointsGoThereAndBack) {
    // Without a UI camera there is nothing to convert with, so the result is empty instead of a
    // made-up point.
    EXPECT_FALSE(UiSpaceConversions::RootToScreen({0, 0, 0})) << "no UI camera yet";
    ASSERT_TRUE(app->scenes().LoadSceneNow("Main"));
    Frames(1);
    // The 1280 x 720 canvas fills the 1280 x 720 screen: the root's origin is its middle.
    const auto screen = UiSpaceConversions::RootToScreen({100, -50, 0});
    ASSERT_TRUE(screen);
    // The middle of the screen is (640, 360), so the root point (100, -50) lands on (740, 310).
    // Screen y grows upwards here: a negative root y gives a smaller number.
    EXPECT_NEAR(screen->x, 740, 0.5f);
    EXPECT_NEAR(screen->y, 310, 0.5f);
    const engine::Vector3 back = UiSpaceConversions::ToRootSpace({740, 310, 0});
    EXPECT_NEAR(back.x, 100, 0.5f);
    EXPECT_NEAR(back.y, -50, 0.5f);
    // No camera draws layer 30. The answer is then the zero vector, which could also be a real
    // point, so the log line is what tells the two apart.
    EXPECT_EQ(UiSpaceConversions::WorldToRootSpace({1, 2, 3}, 30), engine::Vector3{});
    EXPECT_TRUE(log.Contains("Can't find camera for layer 30"));
}

TEST_F(UiHelpersTest, ScrollingUVsMoveTheTextureByRateTimesScaleOnGameTime) {
    engine::GameObject* go = engine::CreateGameObject("Backdrop");
    // Kept inactive until the rate and the initial scale are set, so the component starts with
    // them.
    go->SetActive(false);
    auto& renderer = go->AddComponent<engine::SpriteRenderer>();
    auto& scroll = go->AddComponent<UI::ScrollingUVs>();
    scroll.UvAnimationRate = {0.5f, 0};
    scroll.InitialTimeScale = 2;
    go->SetActive(true);
    Frames(60);
    EXPECT_NEAR(renderer.material().mainTextureOffset().x, 1.0f, 0.02f);  // 0.5 x 2 x 1 s
    // A duration of 0 stops the scrolling at once. The offset must then stay near 1.0 through the
    // pause and after it.
    scroll.SetTimeScale(0, 0);
    PauseManager::Pause();
    Frames(30);
    PauseManager::Resume();
    EXPECT_NEAR(scroll.Offset().x, 1.0f, 0.02f);
    scroll.SetTimeScale(1, 0.5f);  // eased back up over half a second
    Frames(60);
    EXPECT_FLOAT_EQ(scroll.TimeScale, 1);
    // Once the scale is back at 1, the remaining half second alone adds 0.5 x 0.5 = 0.25, and the
    // easing adds a little more.
    EXPECT_GT(scroll.Offset().x, 1.2f);
}

TEST_F(UiHelpersTest, ALevelButtonTakesItsNumberFromItsName) {
    engine::GameObject* go = engine::CreateGameObject("Level 27");
    auto& label = go->AddComponent<engine::UILabel>();
    auto& view = go->AddComponent<UI::LevelView>();
    view.IdxLabel = engine::Handle<engine::UILabel>(&label);
    // The number is taken from the digits in the object's name, without a call to SetLevel() and
    // without a frame in between.
    EXPECT_EQ(view.Idx(), 27);
    view.SetLevel("Bonus");
    EXPECT_EQ(view.Idx(), 0) << "no digits: number 0, no era";
    EXPECT_EQ(label.text, "");
    view.SetLevel("Level 3");
    EXPECT_EQ(view.Idx(), 3);
    EXPECT_EQ(label.text, "3");
}

TEST_F(UiHelpersTest, AButtonSoundPlaysOnItsOwnTriggerOnly) {
    using Trigger = UI::BtnSound::TriggerKind;
    struct Case {
        Trigger trigger;
        int expected;  // after: click, enter, enter again, leave, leave again
    };
    // Each case gets the same five calls and may count just one sound. Repeating a hover state
    // that already holds is no new trigger, so a second enter or leave stays silent.
    for (const Case& c :
         {Case{Trigger::OnClick, 1}, Case{Trigger::OnMouseOver, 1}, Case{Trigger::OnMouseOut, 1}}) {
        auto& sound = engine::CreateGameObject("Button")->AddComponent<UI::BtnSound>();
        sound.Clip = engine::AudioClip::FromSamples("click", {0, 1, 0}, 1, 44100);
        sound.Trigger = c.trigger;
        sound.OnClick();
        sound.OnHover(true);
        sound.OnHover(true);
        sound.OnHover(false);
        sound.OnHover(false);
        EXPECT_EQ(sound.PlayedCount(), c.expected) << static_cast<int>(c.trigger);
    }
}

TEST_F(UiHelpersTest, TheNavigationMapperPointsEveryStopUpAtItsTargetEachTimeItShows) {
    engine::GameObject* target = engine::CreateGameObject("Target");
    std::vector<engine::UIKeyNavigation*> stops;
    for (const char* name : {"Map", "Shop"})
        stops.push_back(&engine::CreateGameObject(name)->AddComponent<engine::UIKeyNavigation>());
    engine::GameObject* go = engine::CreateGameObject("Mapper");
    go->SetActive(false);
    auto& mapper = go->AddComponent<UI::CampaignNavigationMapper>();
    for (auto* stop : stops) mapper._navigationKeys.emplace_back(stop);
    mapper._upTarget = engine::Handle<engine::GameObject>(target);
    go->SetActive(true);
    for (auto* stop : stops) EXPECT_EQ(stop->onUp.get(), target);
    // Breaks one link by hand, so the check at the end passes only if switching the mapper on
    // writes the links again, not just the first time.
    stops[0]->onUp = {};
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(stops[0]->onUp.get(), target);
}

}  // namespace
