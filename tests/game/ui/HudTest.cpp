/*
 * Runs levels with their real in-game display and checks what the player sees: task texts,
 * counters, bars, hints, dialogs, touch controls and the level-end screen. Most tests set up the
 * shared SaveData or UserSettings, start a level, and then change the plane or dispatch a signal
 * and read the widgets back. The order matters, because the display takes its starting state from
 * those settings as the level loads. Checks placed straight after a call expect an immediate
 * reaction, while those after Frames or Seconds leave time for an animation or for the next
 * update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/TweenTransform.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITweener.h"
#include "game/GameTestFixture.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/AirplaneController.h"
#include "game/input/InputProfileCommands.h"
#include "game/level/GameMaster.h"
#include "game/level/PauseManager.h"
#include "game/level/ProjectUtils.h"
#include "game/level/ShakerBase.h"
#include "game/plane/Airplane.h"
#include "game/ui/BombsView.h"
#include "game/ui/CanvasControls.h"
#include "game/ui/DialogsManager.h"
#include "game/ui/GameEndPanelView.h"
#include "game/ui/IngamePanelView.h"
#include "game/ui/LabelAnimator.h"
#include "game/ui/LabelCounterEffect.h"
#include "game/ui/LevelTimerView.h"
#include "game/ui/LowHealthIndicator.h"
#include "game/ui/Marker.h"
#include "game/ui/MobileControlsView.h"
#include "game/ui/PauseDialogView.h"
#include "game/ui/ProgressBarDuplicator.h"
#include "game/ui/StatsView.h"
#include "game/ui/ToastNotification.h"
#include "game/ui/ToastView.h"
#include "game/ui/TooltipKey.h"
#include "game/ui/TweenProgressBar.h"

namespace {

using namespace Skivra;
using UI::IngamePanelView;
using UI::LevelTimerView;
using UI::Marker;

TEST(LevelTimerFormat, MinutesAndSecondsOfTwoDigitsEach) {
    // Fractions are cut off, not rounded, so 59.9 stays at 59 seconds, and a time below zero shows
    // as zero. 3599 is the last second before the minutes would reach 60.
    const std::pair<float, const char*> cases[] = {
        {0, "00 : 00"},   {59, "00 : 59"},   {59.9f, "00 : 59"}, {60, "01 : 00"},
        {600, "10 : 00"}, {3599, "59 : 59"}, {-3, "00 : 00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(LevelTimerView::Format(seconds), text) << seconds;
}

TEST(TaskKeys, EachGoalItsKeyAndTimedLevelsTheTimerSuffix) {
    // The suffix is added to whatever key the goal has, and not every key starts with "Task", so
    // the keys have to be compared in full.
    EXPECT_EQ(IngamePanelView::TaskKey(EndgameMode::KillAllUnits, false), "TaskKillAll");
    EXPECT_EQ(IngamePanelView::TaskKey(EndgameMode::KillAllUnits, true), "TaskKillAllTimer");
    EXPECT_EQ(IngamePanelView::TaskKey(EndgameMode::KillTargets, false), "TaskKillTargets");
    EXPECT_EQ(IngamePanelView::TaskKey(EndgameMode::FlyThrough, false), "TaskFlyToTheEnd");
    EXPECT_EQ(IngamePanelView::TaskKey(EndgameMode::KillSelectedType, false), "KillSelectedType");
    EXPECT_EQ(IngamePanelView::TaskKey(EndgameMode::DestroyBuildings, true),
              "DestroyBuildingsTypeTimer");
    EXPECT_EQ(IngamePanelView::TaskKey(EndgameMode::Survive, true), "SurviveTypeTimer");
    // A value outside the enum falls back to the key of the fly-through goal instead of giving an
    // empty text.
    EXPECT_EQ(IngamePanelView::TaskKey(static_cast<EndgameMode>(42), false), "TaskFlyToTheEnd");
}

class HudTest : public Skivra::testing::GameTest {
protected:
    // The plane appears some frames after the load, so this waits up to 30 frames for it, then two
    // more for the display to catch up. Save data and settings that the level reads have to be set
    // before the call. The ASSERT ends only this helper.
    void StartLevel(const std::string& level) {
        ProjectUtils::LoadLevel(level);
        for (int i = 0; i < 30 && !GameMaster::Plane(); ++i) Frames(1);
        ASSERT_NE(GameMaster::Plane(), nullptr);
        Frames(2);
    }
    static std::string Text(const engine::UILabel* label) { return label ? label->text : "<none>"; }
    template <class T>
    static std::string Text(const engine::Handle<T>& widget) {
        const T* w = widget.get();
        const auto* label = w ? w->template GetComponent<engine::UILabel>() : nullptr;
        return Text(label);
    }
    // The EXPECT records a missing object but does not stop before the dereference, so use this
    // only for objects the scene must have. Where absence is possible, find the object by pointer
    // and assert on it.
    template <class T>
    static T& The() {
        T* found = engine::FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    static IngamePanelView* Panel() { return engine::FindObjectOfType<IngamePanelView>(); }
};

TEST_F(HudTest, TheTaskToastOfAKillSelectedTypeLevelCountsItsTargets) {
    StartLevel("Test Level KillSelectedType");
    // The count comes from the running level, so the checks hold however many targets the test
    // level contains.
    const int targets = GameMaster::Instance()->AmountOfTargets;
    ASSERT_GT(targets, 0);
    const std::string toast = Text(The<ToastNotification>().Label);
    EXPECT_EQ(toast, "Destroy enemies of the given type: " + std::to_string(targets)) << toast;
    // A fixed number checks the text on its own, apart from the level's count.
    EXPECT_EQ(IngamePanelView::TaskText(EndgameMode::KillSelectedType, false, 12),
              "Destroy enemies of the given type: 12");
    EXPECT_EQ(Text(The<UI::LevelTargetsCounterView>().Label), std::to_string(targets));
    // The toast does not name the kind: the counter shows it.
    ASSERT_EQ(GameMaster::Instance()->TargetsType, SceneElementType::Tank);
    ASSERT_TRUE(The<UI::LevelTargetsCounterView>().Icon);
    EXPECT_EQ(The<UI::LevelTargetsCounterView>().Icon->spriteName, "TankIcon");
    // The counter takes its number from the signal, not from the game master, so no target has to
    // be destroyed here. It follows within the dispatch, with no frame in between.
    SignalProvider::UpdateLevelTargersCountSignal.Dispatch(targets - 1);
    EXPECT_EQ(Text(The<UI::LevelTargetsCounterView>().Label), std::to_string(targets - 1));
}

TEST_F(HudTest, TheBarsSlideToTheNewHealthAndFuelInHalfASecond) {
    StartLevel("Test Level Survive");
    IngamePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Airplane* plane = GameMaster::Plane();
    EXPECT_FLOAT_EQ(panel->HealthBar->value(), 1);
    plane->SetHealth(plane->MaxHealth * 0.4f);
    Frames(15);  // a quarter of a second: on the way
    // An even slide from 1 to 0.4 would stand near 0.7 halfway. The wide limits allow other
    // curves, but still rule out a bar that jumped to the end or never started.
    EXPECT_GT(panel->HealthBar->value(), 0.45f);
    EXPECT_LT(panel->HealthBar->value(), 0.95f);
    // Makes 35 frames in all, a little over the 30 that half a second takes, so the slide has
    // ended.
    Frames(20);
    EXPECT_NEAR(panel->HealthBar->value(), 0.4f, 1e-4f);
    // The wider tolerance leaves room for a bar that trails the plane's fuel while it slides.
    EXPECT_NEAR(panel->FuelBar->value(), plane->Fuel() / plane->MaxFuel, 0.02f);
}

// Passed levels, then whether the repair hint shows when health falls to 40 %.
class HintsTest : public HudTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(HintsTest, TheRepairHintOnlyOnceThreeLevelsArePassedAndOnlyOnce) {
    const auto [passed, shown] = GetParam();
    SaveData& progress = SaveData::Instance();
    // The hint depends on how many levels are passed, so the list has to be filled before the
    // level starts.
    for (int i = 1; i <= passed; ++i) progress.PassedLevels.push_back("Level " + std::to_string(i));
    StartLevel("Test Level Survive");
    Airplane* plane = GameMaster::Plane();
    // 60 % is still above the limit, so even a player with seven passed levels gets no hint yet.
    plane->SetHealth(plane->MaxHealth * 0.6f);
    EXPECT_FALSE(progress.IsHealthTooltipShown) << "above half: no hint yet";
    plane->SetHealth(plane->MaxHealth * 0.4f);
    EXPECT_EQ(progress.IsHealthTooltipShown, shown);
    // Low health must not use up the fuel hint, which has a flag of its own.
    EXPECT_FALSE(progress.IsFuelTooltipShown);
}

// Two and three lie on either side of the limit, while none and seven check that the rule holds
// further away from it.
INSTANTIATE_TEST_SUITE_P(PassedLevels, HintsTest,
                         ::testing::Values(std::pair{0, false}, std::pair{2, false},
                                           std::pair{3, true}, std::pair{7, true}));

TEST_F(HudTest, CountersTimerAndBombMarkerShowTheProgressAndTheLevel) {
    SaveData& progress = SaveData::Instance();
    progress.Repairs = 4;
    progress.Fuel = 3;
    // The selected kind has no bombs left, which forces the display to fall back to another kind
    // when the level starts.
    progress.BombsAmount[BombType::Bomb1] = 0;
    progress.SelectedBomb = BombType::Bomb1;
    StartLevel("Test Level Survive");
    EXPECT_EQ(Text(The<UI::ResourcesView>().RepairsLabel), "4");
    EXPECT_EQ(Text(The<UI::ResourcesView>().FuelLabel), "3");
    // The fourth label belongs to the premium bomb. Its expected count is read from the save, so
    // the starting stock is free to change.
    EXPECT_EQ(Text(The<UI::ResourcesView>().BombsLabels[3]),
              std::to_string(progress.BombsAmount[BombType::BombPremium]));
    // No Bomb1 left: the marker stands on the base bomb.
    auto* view = engine::FindObjectOfType<UI::ResourcesView>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->BombsRow);
    EXPECT_TRUE(view->BombsRow->activeSelf()) << "without the touch buttons the row shows";
    // The marker's place is worked out from the base bomb's position plus the marker's own offset,
    // so a new layout of the row does not break the check.
    EXPECT_EQ(view->MarkerTween->transform().localPosition().x,
              view->GetBombPos(BombType::BombBase).x + view->MarkerOffset.x);
    // A gain of two counts up and floats "+2".
    progress.AddFuel(2);
    Seconds(0.3);
    // The count from 3 to 5 is animated, which is why the test waits before reading the final
    // number.
    EXPECT_EQ(Text(The<UI::ResourcesView>().FuelLabel), "5");
    EXPECT_EQ(Text(The<UI::ResourcesView>().FuelAnimator), "+2");
    // The timer shows what the rule sends.
    SignalProvider::OnLevelTimerTickSignal.Dispatch(75.5f);
    // 75.5 seconds are one minute and 15 whole seconds, with the half cut off.
    EXPECT_EQ(Text(The<LevelTimerView>().TimerLabel), "01 : 15");
}

TEST_F(HudTest, AnUntimedLevelLosesItsTimerAfterThreeSecondsForGood) {
    StartLevel("Test Level FlyThrough");
    auto* timer = engine::FindObjectOfType<LevelTimerView>();
    ASSERT_NE(timer, nullptr);
    // The object is kept by reference because the test goes on to read it after it has been
    // switched off.
    engine::GameObject& go = timer->gameObject();
    Seconds(3.2);
    EXPECT_FALSE(go.activeSelf());
    // A later tick must not bring the timer back, as it would if the view were still listening.
    SignalProvider::OnLevelTimerTickSignal.Dispatch(30);
    EXPECT_FALSE(go.activeSelf());
    EXPECT_FALSE(timer->IsActive());
}

TEST_F(HudTest, TheLowHealthOverlayShowsBelowAFifth) {
    StartLevel("Test Level Survive");
    auto* overlay = engine::FindObjectOfType<LowHealthIndicator>();
    ASSERT_NE(overlay, nullptr);
    Airplane* plane = GameMaster::Plane();
    EXPECT_FALSE(overlay->TextureVisible());
    // Well below the 20 % limit. The overlay has to show within this call, as no frame runs before
    // the check.
    plane->SetHealth(plane->MaxHealth * 0.1f);
    EXPECT_TRUE(overlay->IsActive);
    EXPECT_TRUE(overlay->TextureVisible());
    plane->SetHealth(plane->MaxHealth * 0.9f);
    // Going away is not immediate: the overlay gets a second to disappear before the test looks
    // again.
    Seconds(1);
    EXPECT_FALSE(overlay->IsActive);
    EXPECT_FALSE(overlay->TextureVisible());
}

// A hit on the plane shakes the display by a visible amount: the bars' group lets go of its
// anchor meanwhile and is pinned back in its place afterwards.
TEST_F(HudTest, AHitOnThePlaneShakesTheDisplayAndPutsItBack) {
    StartLevel("Test Level Survive");
    auto* shaker = engine::FindObjectOfType<AnchoredShaker>();
    ASSERT_NE(shaker, nullptr) << "the display has a shaker";
    IngamePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // The bars move as a group, so the test follows the parent of the health bar, which is also
    // the object that carries the anchor.
    engine::GameObject& bars = panel->HealthBar->gameObject().transform().parent()->gameObject();
    auto* anchor = bars.GetComponent<engine::UIAnchor>();
    ASSERT_NE(anchor, nullptr);
    // The anchor of the bars has to be in the shaker's list. An anchor left out would not be
    // released and would hold the bars in place during the shake.
    ASSERT_TRUE(std::any_of(shaker->Anchors.begin(), shaker->Anchors.end(),
                            [anchor](const auto& a) { return a.get() == anchor; }));
    const engine::Vector3 rest = bars.transform().position();

    Airplane* plane = GameMaster::Plane();
    // Four times the threshold, so the hit is sure to count as a strong one whatever the plane's
    // setting is.
    plane->Hit(plane->DamageShakeThreshold * 4);
    float furthest = 0;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        const engine::Vector3 at = bars.transform().position();
        // Keeps the largest offset seen over 12 frames, a fifth of a second, because a shake can
        // pass close to the resting place in any single frame.
        furthest = std::max(furthest, std::abs(at.x - rest.x) + std::abs(at.y - rest.y));
    }
    EXPECT_TRUE(shaker->IsShaking());
    EXPECT_FALSE(anchor->enabled());
    EXPECT_GT(furthest, 2) << "a shake the player sees, in interface units";
    // The extra 0.2 seconds cover the frame or two in which the shake ends and the anchor takes
    // hold again.
    Seconds(plane->DamageShakeDuration + 0.2f);
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_TRUE(anchor->enabled());
    EXPECT_NEAR(bars.transform().position().x, rest.x, 1e-3);
    EXPECT_NEAR(bars.transform().position().y, rest.y, 1e-3);
}

TEST_F(HudTest, ThePauseDialogIgnoresTheBackKeyOfItsFirstFrameAndContinues) {
    StartLevel("Test Level Survive");
    auto* dialog = UI::DialogsManager::Show<UI::PauseDialogView>(GUIElements::PauseDialogPanel);
    ASSERT_NE(dialog, nullptr);
    // The handle turns false once the dialog is destroyed. The raw pointer does not, so it must
    // not be used after the closing animation.
    engine::Handle<UI::PauseDialogView> handle(dialog);
    dialog->Close();  // the same press that opened it
    // One frame is enough to end the dialog's first-frame state. From then on Close is obeyed.
    Frames(1);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_FALSE(dialog->JustOpened());
    dialog->Close();
    // The game resumes as soon as Close is called, while the dialog itself stays until its
    // animation is over.
    EXPECT_FALSE(PauseManager::IsPaused());
    Seconds(0.5);
    EXPECT_FALSE(handle) << "the closing animation removes the dialog";
    // A second pause is a fresh dialog.
    auto* again = UI::DialogsManager::Show<UI::PauseDialogView>(GUIElements::PauseDialogPanel);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->JustOpened());
}

TEST_F(HudTest, ThePauseButtonDoesNothingWhileTheGameIsPausedAndExitGoesToTheMap) {
    // Leaving the level loads the scene called Main, and this one-object scene is enough to arrive
    // in.
    files["scenes/Main.json"] = R"({ "objects": [ { "name": "Menu" } ] })";
    StartLevel("Test Level Survive");
    // Paused with no dialog up, so a dialog found afterwards could only come from the button.
    PauseManager::Pause();
    UI::OopenPauseMenuButton button;
    button.Open();
    EXPECT_EQ(engine::FindObjectOfType<UI::PauseDialogView>(), nullptr);
    PauseManager::Resume();
    // The same button object works once the game runs again, which shows that the earlier refusal
    // came from the pause and not from the button.
    button.Open();
    Frames(1);
    auto* dialog = engine::FindObjectOfType<UI::PauseDialogView>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(PauseManager::IsPaused());
    dialog->OnExitClick();
    // The change of scene takes effect with the following frames, not inside the click.
    Frames(2);
    EXPECT_EQ(app->scenes().GetActiveScene().name(), "Main");
}

TEST_F(HudTest, TheLevelEndLinesAppearInOrderAndTheLevelCountsFromTheStart) {
    StartLevel("Test Level Survive");
    SaveData& progress = SaveData::Instance();
    // The save already holds the level reached, 5, while the panel is given 3 as the level at the
    // start. The label therefore has to count from 3 to 5.
    progress.PlayerLevel = 5;
    auto* panel = UI::DialogsManager::Show<UI::GameEndPanelView>(GUIElements::GameEndPanel);
    ASSERT_NE(panel, nullptr);
    // The first number of each entry is the kill count and the second the experience. The cannon
    // has zeros on purpose: a kind without kills still gets its line.
    const std::map<SceneElementType, KillStat> stats{
        {SceneElementType::Unit, {3, 30, 15}},    {SceneElementType::Tank, {1, 20, 10}},
        {SceneElementType::Cannon, {0, 0, 0}},    {SceneElementType::Airplane, {2, 40, 20}},
        {SceneElementType::Building, {1, 10, 5}},
    };
    panel->Initialize(false, stats, 0, 0, 200, 100, 0.9f, 3);
    ASSERT_EQ(panel->Slots().size(), 5u);
    const char* icons[] = {"UnitIcon", "TankIcon", "CannonIcon", "AirplaneIcon", "BuildingIcon"};
    for (std::size_t i = 0; i < 5; ++i) {
        UI::EndgameStatsSlot* slot = panel->Slots()[i].get();
        EXPECT_EQ(slot->Icon->spriteName, icons[i]);
        // Each line waits 0.4 seconds longer than the one before, so the last of the five starts
        // at 1.6 seconds.
        EXPECT_FLOAT_EQ(slot->GetComponent<engine::UITweener>()->delay,
                        0.4f * static_cast<float>(i));
        // The lines take the places from 1 on, in the order of their icons.
        EXPECT_EQ(slot->transform().GetSiblingIndex(), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(panel->Slots()[0]->ExpLabel->text, "+ 30 xp");
    EXPECT_EQ(panel->Slots()[3]->AmountLabel->text, "2");
    EXPECT_FALSE(panel->SlotSample->gameObject().activeSelf());
    // Read before any frame has run, so the label still stands on the level the player started
    // with.
    EXPECT_EQ(panel->LevelLabel->CurrentValue(), 3);
    // The first argument of Initialize was false, and with it the panel offers the replay button.
    EXPECT_TRUE(panel->ReplayBtn->activeSelf());
    Seconds(1.5);
    EXPECT_EQ(panel->LevelLabel->CurrentValue(), 5);
    EXPECT_EQ(panel->TotalExpLabel->CurrentValue(), 200);
    // The player went up during the level: the bar starts from empty.
    EXPECT_NEAR(panel->XpBar->Value(), progress.GetExpProgress(), 1e-4f);
}

TEST_F(HudTest, ASecondCountStopsTheFirstOne) {
    StartLevel("Test Level Survive");
    engine::GameObject* go = engine::World::Current()->CreateGameObject("Counter");
    go->AddComponent<engine::UILabel>();
    auto* counter = &go->AddComponent<UI::LabelCounterEffect>();
    // A full second leaves the first count unfinished when the second one starts at the half.
    counter->AnimationDuration = 1;
    counter->SetValueAnimated(0, 100, false);
    Seconds(0.5);
    // This overload takes no start value, only the target.
    counter->SetValueAnimated(10, false);
    // Longer than the half second left of the first count and the full second of the second one,
    // so a first count still running would have had time to write its 100.
    Seconds(1.2);
    EXPECT_EQ(counter->CurrentValue(), 10) << "the first count would have ended on 100";
}

TEST_F(HudTest, TheMenuToastPaysTheNewLevelOnceAfterHalfASecond) {
    // A scene with only the toast, so nothing else in the menu can touch the money. The toast's
    // Label points at the UILabel on the same object.
    files["scenes/Toast Main.json"] = R"({ "objects": [
        { "name": "Toast", "layer": "UI", "components": [
            { "type": "UILabel" }, { "type": "ToastView", "Label": "#Toast:UILabel" } ] } ] })";
    SaveData& progress = SaveData::Instance();
    progress.PlayerLevel = 5;
    progress.NewLevelReached = true;
    const int money = progress.Money;
    // The scene is loaded twice. The first visit pays and clears the flag; the second finds it
    // cleared, so the total must still be one payment of 93 above the start.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(app->scenes().LoadSceneNow("Toast Main"));
        Frames(1);
        if (run == 0) {
            EXPECT_EQ(Text(The<UI::ToastView>().Label), "New level! +93");
            EXPECT_EQ(SaveData::Instance().Money, money) << "not before half a second";
        }
        // Just past the half second after which the toast pays.
        Seconds(0.6);
        EXPECT_EQ(SaveData::Instance().Money, money + 93) << "run " << run;
        EXPECT_FALSE(SaveData::Instance().NewLevelReached);
    }
}

// The menu's toast in the real menu scene: both its messages read at their full size inside
// its frame, in both languages (the campaign's end once ran to three shrunken lines).
TEST_F(HudTest, TheMenuToastsMessagesFitItsFrame) {
    for (const char* language : {"English", "Russian"})
        for (const bool finished : {false, true}) {
            SCOPED_TRACE(std::string(language) + (finished ? " campaign end" : " new level"));
            // Set before the scene loads, because the toast picks its text as the menu starts.
            UserSettings::Instance().Language =
                std::string(language) == "Russian" ? Lanuages::Russian : Lanuages::English;
            SaveData& progress = SaveData::Instance();
            // The reference is the shared save itself, so this assignment clears whatever the
            // previous combination left in it.
            progress = SaveData();
            progress.PlayerLevel = 12;
            progress.NewLevelReached = true;
            progress.GameEndToastShown = false;
            // Forty passed levels make the campaign complete, which changes the toast's message
            // although NewLevelReached is set as well.
            if (finished)
                for (int i = 1; i <= 40; ++i)
                    progress.PassedLevels.push_back("Level " + std::to_string(i));
            ASSERT_TRUE(app->scenes().LoadSceneNow("Main"));
            Frames(1);
            const engine::UILabel* label = The<UI::ToastView>().Label.get();
            ASSERT_NE(label, nullptr);
            // A text without a translation would show its key, so finding the key here means that
            // the language lacks the message.
            EXPECT_EQ(label->text.find("GameCompleted"), std::string::npos);
            // A scale of 1 means that the label did not have to shrink its letters to fit.
            EXPECT_FLOAT_EQ(label->fitScale(), 1.f) << label->text;
            const auto* back = label->transform()
                                   .parent()
                                   ->Find("Back")
                                   ->gameObject()
                                   .GetComponent<engine::UISprite>();
            // Corners 0 and 2 are opposite ones, so their x values give the left and right edges
            // of the label and of the frame behind it.
            engine::Vector3 l[4], b[4];
            label->WorldCorners(l);
            back->WorldCorners(b);
            EXPECT_GE(l[0].x, b[0].x);
            EXPECT_LE(l[2].x, b[2].x);
            // The width is covered by the corners. This checks that the wrapped lines do not run
            // out of the label's own height.
            EXPECT_LE(label->printedSize().y, label->height);
        }
}

// What takes the player away from a running level pauses it with the pause dialog, once,
// and getting the window or the controller back does not resume it.
struct AwayCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* What;
    std::vector<engine::DeviceEvent> Away;
    std::vector<engine::DeviceEvent> Back;
    InputMode Mode;
    // False for a loss that must leave the level running, in which case no dialog may appear
    // either.
    bool Pauses;
};

class AutoPauseTest : public HudTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AutoPauseTest, LosingTheWindowOrTheControllerPausesWithTheDialogAndStaysPaused) {
    const AwayCase& c = GetParam();
    // The mode decides whether losing the controller matters, so it is set before the level
    // starts.
    UserSettings::Instance().InputMode = c.Mode;
    StartLevel("Test Level Survive");
    engine::InputState& input = engine::Input::state();
    // A pad is plugged in for every case, so the unplug events have something to remove and the
    // keyboard cases run with an idle pad beside them.
    input.Apply(engine::DeviceEvent::ControllerPlugged(0, "Pad"));
    Frames(1);
    for (const engine::DeviceEvent& e : c.Away) input.Apply(e);
    Frames(2);
    // Exactly one dialog, also when the focus and the window go in the same frame and send two
    // events.
    EXPECT_EQ(engine::FindObjectsOfType<UI::PauseDialogView>().size(), c.Pauses ? 1u : 0u);
    EXPECT_EQ(PauseManager::IsPaused(), c.Pauses);
    for (const engine::DeviceEvent& e : c.Back) input.Apply(e);
    // Half a second, long enough for a resume that is delayed by some frames to show up.
    Frames(30);
    EXPECT_EQ(PauseManager::IsPaused(), c.Pauses) << "nothing resumes by itself";
    // The case that does not pause has no dialog, and the last step is skipped for it.
    if (auto* dialog = engine::FindObjectOfType<UI::PauseDialogView>()) {
        dialog->OnContinueClick();
        EXPECT_FALSE(PauseManager::IsPaused());
    }
}

using engine::DeviceEvent;
// The last two cases send the same events and differ only in the input mode: an unplugged pad
// pauses a gamepad player but not one on the keyboard.
INSTANTIATE_TEST_SUITE_P(
    Away, AutoPauseTest,
    ::testing::Values(AwayCase{"FocusLost",
                               {DeviceEvent::FocusChange(false)},
                               {DeviceEvent::FocusChange(true)},
                               InputMode::Keyboard,
                               true},
                      AwayCase{"MinimisedWithTheFocus",
                               {DeviceEvent::FocusChange(false), DeviceEvent::MinimizeChange(true)},
                               {DeviceEvent::MinimizeChange(false), DeviceEvent::FocusChange(true)},
                               InputMode::Keyboard,
                               true},
                      AwayCase{"Minimised",
                               {DeviceEvent::MinimizeChange(true)},
                               {DeviceEvent::MinimizeChange(false)},
                               InputMode::Keyboard,
                               true},
                      AwayCase{"GamepadUnplugged",
                               {DeviceEvent::ControllerUnplugged(0)},
                               {DeviceEvent::ControllerPlugged(0, "Pad")},
                               InputMode::Gamepad,
                               true},
                      AwayCase{"PadUnpluggedBesideTheKeyboard",
                               {DeviceEvent::ControllerUnplugged(0)},
                               {DeviceEvent::ControllerPlugged(0, "Pad")},
                               InputMode::Keyboard,
                               false}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return info.param.What; });

TEST_F(HudTest, AWindowLostDuringAPauseOpensNoSecondDialog) {
    StartLevel("Test Level Survive");
    // Opens the dialog in the same frame in which the focus goes, the tightest case, because the
    // dialog has had no frame to settle yet.
    UI::OopenPauseMenuButton().Open();
    engine::Input::state().Apply(engine::DeviceEvent::FocusChange(false));  // the same frame
    Frames(2);
    EXPECT_EQ(engine::FindObjectsOfType<UI::PauseDialogView>().size(), 1u);
    // The second loss comes when the dialog has been up for some frames, so both moments are
    // covered.
    engine::Input::state().Apply(engine::DeviceEvent::MinimizeChange(true));
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<UI::PauseDialogView>().size(), 1u);
}

// The touch layout: the bomb toggles follow the selection and a spent kind and carry each
// kind's count (the display's own bomb row goes), and the controls fade and let taps through
// while a menu is open.
TEST_F(HudTest, TheTouchControlsShowTheSelectedBombAndFadeUnderMenus) {
    // Has to be set before the level loads, as the display chooses its layout then.
    AirplaneController::UseTouchControls = true;
    SaveData& progress = SaveData::Instance();
    progress.BombsAmount[BombType::Bomb2] = 0;
    progress.BombsAmount[BombType::Bomb3] = 1;
    progress.SelectedBomb = BombType::Bomb2;  // none left of it
    StartLevel("Test Level Survive");
    auto& bombs = The<UI::BombsView>();
    // A kind without a toggle counts as off, so a missing toggle fails the checks that expect it
    // to be on.
    auto on = [&](BombType t) {
        const engine::UIToggle* toggle = bombs.ToggleOf(t);
        return toggle && toggle->value();
    };
    EXPECT_TRUE(on(BombType::BombBase)) << "the selected kind has none: the base bomb";
    // Bomb3 has one left, so the switch is accepted and both toggles change at once.
    progress.SwitchBomb(BombType::Bomb3);
    EXPECT_TRUE(on(BombType::Bomb3));
    EXPECT_FALSE(on(BombType::BombBase));
    // Reads the Count label under the kind's toggle. A missing label gives an empty text, which
    // matches no number; the toggle itself must exist.
    const auto count = [&](BombType t) {
        const auto* label = bombs.ToggleOf(t)->transform().Find("Count");
        return label ? label->gameObject().GetComponent<engine::UILabel>()->text : "";
    };
    EXPECT_EQ(count(BombType::Bomb3), "1");
    EXPECT_EQ(count(BombType::Bomb1), std::to_string(progress.BombsAmount[BombType::Bomb1]));
    EXPECT_EQ(count(BombType::BombPremium),
              std::to_string(progress.BombsAmount[BombType::BombPremium]));
    EXPECT_FALSE(The<UI::ResourcesView>().BombsRow->activeSelf());
    // Bomb2 has none left, so the selection and its toggle have to stay on Bomb3.
    progress.SwitchBomb(BombType::Bomb2);  // refused: none left
    EXPECT_TRUE(on(BombType::Bomb3));
    ASSERT_TRUE(progress.SpendBomb(BombType::Bomb3));  // the last one: another kind takes over
    EXPECT_FALSE(on(BombType::Bomb3));
    // The test leaves open which kind takes over and only requires the toggle to agree with the
    // save.
    EXPECT_TRUE(on(progress.SelectedBomb));
    Seconds(0.3);
    EXPECT_EQ(count(BombType::Bomb3), "0") << "the count follows the spent bomb";

    auto& controls = The<UI::MobileControlsView>();
    const auto* group = controls.GetComponent<engine::UICanvasGroup>();
    ASSERT_NE(group, nullptr);
    // The signal alone stands for an open menu: no dialog is shown and the game is not paused, so
    // the fade can only come from the signal.
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    SignalProvider::OnIngameMenuCloseSignal.Dispatch();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

// The repair hint of a player with three levels passed: its text and the key of the current
// profile; the fuel hint after it brings the closing hint along.
TEST_F(HudTest, TheHintsShowTheirTextAndTheBoundKey) {
    SaveData& progress = SaveData::Instance();
    // Three passed levels are the least with which the hints appear.
    for (int i = 1; i <= 3; ++i) progress.PassedLevels.push_back("Level " + std::to_string(i));
    StartLevel("Test Level Survive");
    IngamePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->HealthTooltip.size(), 1u);
    engine::GameObject* health = panel->HealthTooltip[0].get();
    engine::GameObject* end = panel->EndTooltip[0].get();
    // Both are checked before use, since an empty handle in the lists would give a null pointer
    // here.
    ASSERT_TRUE(health && end);
    EXPECT_FALSE(health->activeSelf());
    Airplane* plane = GameMaster::Plane();
    plane->SetHealth(plane->MaxHealth * 0.4f);
    Frames(2);
    EXPECT_TRUE(health->activeSelf());
    // The closing hint has to wait for the fuel hint and must not come with the repair hint.
    EXPECT_FALSE(end->activeSelf());
    std::string texts;
    // The labels are joined in the order of the hint's children, so one comparison covers the
    // sentence, the key and the absence of any further label.
    for (const engine::UILabel* label : health->GetComponentsInChildren<engine::UILabel>())
        texts += label->text + "|";
    EXPECT_EQ(texts, "Armour is low! Use a repair kit|Z|");
    EXPECT_EQ(UI::TooltipKey::KeyText(UI::TooltipKey::TooltipMode::Fuel), "X");
    // Fuel at 30 % brings up the second hint, and the closing hint comes with it.
    plane->SetFuel(plane->MaxFuel * 0.3f);
    Frames(2);
    EXPECT_TRUE(panel->FuelTooltip[0]->activeSelf());
    EXPECT_TRUE(end->activeSelf());
}

// The repair hint's key badge names the pad's button as the pad does, and follows a remap
// made in the pause menu while the hint is up.
TEST_F(HudTest, TheHintsKeyBadgeNamesPadButtonsAndFollowsARemap) {
    UserSettings::Instance().InputMode = InputMode::Gamepad;
    // Both profiles are set up first, and only then is the gamepad's made the current one, the one
    // the badge reads.
    BrimoLib::Commands::InitializeGamepadInputProfileCommand().Execute();
    BrimoLib::Commands::InitializeKeyboardInputProfileCommand().Execute();
    BrimoLib::Commands::ProvideInputProfileCommand(InputMode::Gamepad).Execute();
    SaveData& progress = SaveData::Instance();
    for (int i = 1; i <= 3; ++i) progress.PassedLevels.push_back("Level " + std::to_string(i));
    StartLevel("Test Level Survive");
    engine::GameObject* health = Panel()->HealthTooltip[0].get();
    ASSERT_NE(health, nullptr);
    Airplane* plane = GameMaster::Plane();
    plane->SetHealth(plane->MaxHealth * 0.4f);
    Frames(2);
    ASSERT_TRUE(health->activeSelf());
    // Finds the label again at each call, so it returns what is shown now and not a text kept from
    // before the remap.
    const auto badge = [&] {
        return health->transform()
            .Find("KeyName")
            ->gameObject()
            .GetComponent<engine::UILabel>()
            ->text;
    };
    EXPECT_EQ(badge(), "LB");
    EXPECT_EQ(UI::TooltipKey::KeyText(UI::TooltipKey::TooltipMode::Fuel), "RB");
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
    // Rebinds between the menu's open and close signals, as the pause menu would. Button 3 of pad
    // 0 is shown as "Y".
    BrimoLib::Commands::CurrentInputProfile()->Rebind(KeyEvent::Repairs,
                                                      engine::JoystickButton(0, 3));
    SignalProvider::OnIngameMenuCloseSignal.Dispatch();
    // No frame runs after the closing signal, so the badge has to be refreshed by the signal
    // itself.
    EXPECT_EQ(badge(), "Y");
}

// Hints still showing when the level ends go with it: the level-end screen shows alone.
TEST_F(HudTest, TheLevelsEndTakesTheHintsAway) {
    SaveData& progress = SaveData::Instance();
    for (int i = 1; i <= 3; ++i) progress.PassedLevels.push_back("Level " + std::to_string(i));
    StartLevel("Test Level Survive");
    IngamePanelView* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Airplane* plane = GameMaster::Plane();
    plane->SetHealth(plane->MaxHealth * 0.4f);
    plane->SetFuel(plane->MaxFuel * 0.3f);
    Frames(2);
    // Collected while the hints are up. They are hidden later, not destroyed, so the pointers can
    // still be read after the level's end.
    const std::vector<engine::GameObject*> hints = {
        panel->HealthTooltip[0].get(), panel->FuelTooltip[0].get(), panel->EndTooltip[0].get()};
    for (engine::GameObject* hint : hints) ASSERT_TRUE(hint && hint->activeSelf());
    GameMaster::Instance()->FinishGameRoutined(true);
    // The level-end screen comes after a delay. This allows up to 120 frames, two seconds, and
    // stops as soon as the screen is there.
    for (int i = 0; i < 120 && !engine::FindObjectOfType<UI::GameEndPanelView>(); ++i) Frames(1);
    ASSERT_NE(engine::FindObjectOfType<UI::GameEndPanelView>(), nullptr);
    Frames(2);
    for (engine::GameObject* hint : hints) EXPECT_FALSE(hint->activeSelf()) << hint->name();
}

// On the touch layout a hint also rings the button that does it.
TEST_F(HudTest, OnTheTouchLayoutTheRepairHintRingsTheRepairButton) {
    AirplaneController::UseTouchControls = true;
    SaveData& progress = SaveData::Instance();
    for (int i = 1; i <= 3; ++i) progress.PassedLevels.push_back("Level " + std::to_string(i));
    StartLevel("Test Level Survive");
    UI::CanvasControls* controls = UI::CanvasControls::Instance();
    ASSERT_NE(controls, nullptr);
    // Both rings must exist, because the test checks that one lights up and the other stays dark.
    ASSERT_TRUE(controls->_tutorRepairHighlight && controls->_tutorRefuelHighlight);
    EXPECT_FALSE(controls->_tutorRepairHighlight->activeSelf());
    Airplane* plane = GameMaster::Plane();
    plane->SetHealth(plane->MaxHealth * 0.4f);
    // The ring lights within SetHealth, while the badge below needs some frames before it hides.
    EXPECT_TRUE(controls->_tutorRepairHighlight->activeSelf());
    EXPECT_FALSE(controls->_tutorRefuelHighlight->activeSelf());
    // No keys on the touch controls: the hint's key badge hides.
    Frames(2);
    // The argument includes inactive objects, without which the hidden badge would not be found.
    const auto* badge = Panel()->HealthTooltip[0]->GetComponentInChildren<UI::TooltipKey>(true);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->gameObject().activeSelf());
}

TEST_F(HudTest, ABarCopyFollowsItsBar) {
    StartLevel("Test Level Survive");
    engine::GameObject* go = engine::World::Current()->CreateGameObject("Copy");
    auto& bar = go->AddComponent<engine::UIProgressBar>();
    auto& copy = go->AddComponent<UI::ProgressBarDuplicator>();
    // The copy sits beside its own bar and reads another one, here the health bar of the panel.
    copy.TargetBar = engine::Handle<engine::UIProgressBar>(Panel()->HealthBar.get());
    // The new bar takes over the value with the first update, before any change of health.
    Frames(1);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    Airplane* plane = GameMaster::Plane();
    plane->SetHealth(plane->MaxHealth * 0.25f);
    // Longer than the half second of the slide, so both bars have come to rest at 0.25.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(bar.value(), Panel()->HealthBar->value());
    EXPECT_NEAR(bar.value(), 0.25f, 1e-4f);
}

}  // namespace
