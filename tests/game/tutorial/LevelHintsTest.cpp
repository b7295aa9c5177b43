/*
 * Loads the first three levels through the application's scene loader, lets them run without input
 * and compares the tutorial's label and rings with what is due at that moment. Start loads a level
 * and sets a local clock, and PlayTo moves on to an absolute time in it. The label is read in two
 * ways, as its localisation key and as the finished text with key names in it. Input mode, touch
 * flag and bindings are set up before Start, except where a test changes a binding during play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UISprite.h"
#include "game/data/UserSettings.h"
#include "game/foundation/SignalProvider.h"
#include "game/input/AirplaneController.h"
#include "game/input/InputProfileCommands.h"
#include "game/level/LevelTestFixture.h"
#include "game/tutorial/TimedTutorialHandler.h"
#include "game/tutorial/TutorialHighlight.h"
#include "game/ui/UiSpaceConversions.h"

namespace Skivra::testing {
namespace {

using Tutorial::TimedTutorialHandler;
using Tutorial::TutorialHighlight;

// The campaign's first levels as the game builds them from their records, played without
// input: the hints come on their timetable beside the controls they name.
class LevelHintsTest : public LevelTest {
protected:
    // Fresh settings keep bindings and input mode from an earlier test out of this one. The touch
    // flag is a static of the controller, so its value is saved here and put back in TearDown.
    void SetUp() override {
        LevelTest::SetUp();
        UserSettings::Instance() = UserSettings::CreateNew();
        _touch = AirplaneController::UseTouchControls;
    }
    void TearDown() override {
        AirplaneController::UseTouchControls = _touch;
        LevelTest::TearDown();
    }

    TimedTutorialHandler& Start(const std::string& level) {
        EXPECT_TRUE(app->scenes().LoadSceneNow(level));
        Frames(1);
        auto* handler = engine::FindObjectOfType<TimedTutorialHandler>();
        EXPECT_NE(handler, nullptr) << level;
        // The frame just played already belongs to the level's time, so the clock starts at one
        // frame and not at zero.
        _clock = 1.0 / 60;
        return *handler;
    }
    // Plays on to `at` seconds after the level started.
    void PlayTo(double at) {
        // Plays just the difference, which makes the times absolute: after Start, PlayTo(6.05)
        // plays about 6.03 s and a following PlayTo(12.05) plays 6 s. Times must rise within a
        // level, because played time cannot be taken back.
        Seconds(at - _clock);
        _clock = at;
    }
    // Gives an empty string when no label is up, which is also the key of the End step in the
    // timetable, so one comparison serves before, during and after the hints.
    static std::string Key(const TimedTutorialHandler& handler) {
        engine::GameObject* label = handler.CurrentLabel();
        return label ? label->GetComponent<engine::UILocalize>()->key : "";
    }
    // Plays in that input mode with the profiles the menu would have made and published.
    static void Publish(InputMode mode) {
        // The mode is stored first, then both profiles are made and the one for this mode is
        // published. Call it before Rebind, which works on the published profile.
        UserSettings::Instance().InputMode = mode;
        BrimoLib::Commands::InitializeGamepadInputProfileCommand().Execute();
        BrimoLib::Commands::InitializeKeyboardInputProfileCommand().Execute();
        BrimoLib::Commands::ProvideInputProfileCommand(mode).Execute();
    }
    static std::string Text(const TimedTutorialHandler& handler) {
        engine::GameObject* label = handler.CurrentLabel();
        return label ? label->GetComponent<engine::UILabel>()->text : "";
    }
    // Rings are looked up by control name below Highlights in the Tutorial object; a missing ring
    // gives null, while that object itself must exist.
    static engine::GameObject* Ring(const std::string& control) {
        engine::Transform* t =
            engine::World::Current()->Find("Tutorial")->transform().Find("Highlights/" + control);
        return t ? &t->gameObject() : nullptr;
    }

private:
    bool _touch = false;
    double _clock = 0;
};

struct Hint {
    double Time;
    std::string Key;      // empty: the End step
    std::string Control;  // the ring that lights
};

TEST_F(LevelHintsTest, TheFirstLevelsShowTheirHintsOnTheTimetable) {
    const std::vector<std::pair<std::string, std::vector<Hint>>> levels = {
        {"Level 1",
         {{1, "TutorMove", "Move"},
          {6, "TutorFire", "Fire"},
          {12, "TutorDropBomb", "DropBomb"},
          {20, "", ""}}},
        {"Level 2",
         {{2, "TutorSwitchBomb", "BombButtons"},
          {9, "TutorBoost", "SpeedBoost"},
          {16, "TutorRepair", "Repair"},
          {24, "", ""}}},
        {"Level 3", {{2, "TutorRefuel", "Refuel"}, {10, "TutorPause", "Pause"}, {18, "", ""}}},
    };
    for (const auto& [level, hints] : levels) {
        SCOPED_TRACE(level);
        TimedTutorialHandler& handler = Start(level);
        // Both carry the previous hint into the next round. They start empty, since before the
        // first hint no label is up and there is no ring to check.
        std::string lit;
        std::string shown;
        for (const Hint& hint : hints) {
            SCOPED_TRACE(hint.Time);
            // The state is sampled 0.05 s, or three frames, to either side of the change. For the
            // hint at 6 s, 5.95 must still show TutorMove with the Move ring lit, and 6.05 must
            // show TutorFire with Move dark and Fire lit.
            PlayTo(hint.Time - 0.05);
            EXPECT_EQ(Key(handler), shown) << "still the previous hint";
            if (!lit.empty()) {
                EXPECT_TRUE(Ring(lit)->activeSelf());
            }
            PlayTo(hint.Time + 0.05);
            if (!lit.empty()) {
                EXPECT_FALSE(Ring(lit)->activeSelf()) << lit;
            }
            EXPECT_EQ(Key(handler), hint.Key);
            if (hint.Key.empty()) break;
            ASSERT_NE(Ring(hint.Control), nullptr);
            EXPECT_TRUE(Ring(hint.Control)->activeSelf());
            EXPECT_EQ(handler.CurrentHighlight(), Ring(hint.Control));
            lit = hint.Control;
            shown = hint.Key;
        }
        EXPECT_FALSE(handler.enabled()) << "the End step is the last";
        // One more frame lets the last label leave its container before the children are counted.
        Frames(1);
        EXPECT_EQ(engine::World::Current()->Find("Hints")->transform().childCount(), 0);
    }
}

// Keyboard play: the rings sit on the controls the display shows, and ring the plane for the
// controls that are keys.
TEST_F(LevelHintsTest, RingsSitOnTheDisplayOrOnThePlane) {
    Start("Level 3");
    PlayTo(10.1);
    auto* pause = Ring("Pause")->GetComponent<TutorialHighlight>();
    ASSERT_NE(pause->Target(), nullptr);
    EXPECT_EQ(pause->Target()->name(), "Button");
    const engine::Vector3 button = pause->Target()->transform().position();
    EXPECT_NEAR(Ring("Pause")->transform().position().x, button.x, 0.5);
    EXPECT_NEAR(Ring("Pause")->transform().position().y, button.y, 0.5);

    EXPECT_EQ(Ring("Pause")->GetComponent<engine::UISprite>()->spriteName, "TutorHighlight")
        << "a round button keeps the round ring";

    // The long row of bombs is framed, not ringed: the frame holds every icon and count.
    Start("Level 2");
    PlayTo(2.1);
    auto* bombs = Ring("BombButtons")->GetComponent<TutorialHighlight>();
    ASSERT_NE(bombs->Target(), nullptr);
    const auto* frame = Ring("BombButtons")->GetComponent<engine::UISprite>();
    EXPECT_EQ(frame->spriteName, "SlotHighlight");
    EXPECT_EQ(frame->spriteType, engine::UISpriteType::Sliced);
    // Corner 0 is the lower left and corner 2 the upper right, so comparing these two is enough to
    // show that a widget lies inside the frame.
    engine::Vector3 ring[4];
    frame->WorldCorners(ring);
    for (const engine::UIWidget* w : bombs->Target()->GetComponentsInChildren<engine::UIWidget>()) {
        engine::Vector3 c[4];
        w->WorldCorners(c);
        SCOPED_TRACE(w->gameObject().name());
        EXPECT_GE(c[0].x, ring[0].x);
        EXPECT_GE(c[0].y, ring[0].y);
        EXPECT_LE(c[2].x, ring[2].x);
        EXPECT_LE(c[2].y, ring[2].y);
    }

    Start("Level 1");
    PlayTo(1.5);
    auto* move = Ring("Move")->GetComponent<TutorialHighlight>();
    EXPECT_EQ(move->Target(), nullptr) << "no stick on screen";
    // The plane lives in world space and the ring in UI space, so its position is converted first.
    // It is read at the same moment as the ring, because the plane moves on with each frame
    // played.
    const engine::Vector3 plane =
        UI::UiSpaceConversions::WorldToUISpace(GameMaster::Plane()->transform().position());
    EXPECT_NEAR(Ring("Move")->transform().position().x, plane.x, 1);
    EXPECT_NEAR(Ring("Move")->transform().position().y, plane.y, 1);
}

// The touch controls: the hints speak of them and the rings light them; a gamepad gets its
// own wording.
TEST_F(LevelHintsTest, TouchAndGamepadPlayReadTheirOwnHints) {
    // Set before Start so that the level comes up with touch controls. The wording shows as a
    // prefix on the key: TutorFire becomes TouchTutorFire, and with a gamepad TutorSwitchBomb
    // becomes GamepadTutorSwitchBomb.
    AirplaneController::UseTouchControls = true;
    TimedTutorialHandler& touch = Start("Level 1");
    PlayTo(6.05);
    EXPECT_EQ(Key(touch), "TouchTutorFire");
    const std::string text = touch.CurrentLabel()->GetComponent<engine::UILabel>()->text;
    EXPECT_NE(text.find("fire button"), std::string::npos) << text;
    engine::GameObject* fire = Ring("Fire")->GetComponent<TutorialHighlight>()->Target();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->name(), "Fire");
    EXPECT_EQ(fire->transform().parent()->parent()->gameObject().name(), "TouchControls");
    EXPECT_NEAR(Ring("Fire")->transform().position().x, fire->transform().position().x, 0.5);

    AirplaneController::UseTouchControls = false;
    UserSettings::Instance().InputMode = InputMode::Gamepad;
    TimedTutorialHandler& gamepad = Start("Level 2");
    PlayTo(2.05);
    EXPECT_EQ(Key(gamepad), "GamepadTutorSwitchBomb");
}

// The hints that name a key name the one the player's profile binds: the defaults, a key
// remapped in the options before the level, and one remapped in the pause menu while the
// hint is up (shown once the menu closes).
TEST_F(LevelHintsTest, HintsNameTheKeysBoundNow) {
    // One case: the bindings in Remap are applied before the level starts, and Shown needs to be
    // just a part of the hint's text at that time. An empty Remap checks the defaults.
    struct Step {
        InputMode Mode;
        std::string Level;
        double At;
        std::vector<std::pair<KeyEvent, engine::KeyCode>> Remap;
        std::string Shown;
    };
    // Each time is 0.05 s after the hint is due. In the bomb row one binding changes one place:
    // DirectDropBomb2 on C turns the third entry into C and leaves 1, 2, 4 and 5 alone.
    const std::vector<Step> steps = {
        {InputMode::Keyboard, "Level 1", 6.05, {}, "Hold the right mouse button to fire"},
        {InputMode::Keyboard,
         "Level 1",
         6.05,
         {{KeyEvent::FireGuns, engine::KeyCode::F}},
         "Hold F to fire"},
        {InputMode::Keyboard,
         "Level 1",
         12.05,
         {{KeyEvent::FireBomb, engine::KeyCode::Space}},
         "Press Space to drop a bomb"},
        {InputMode::Keyboard,
         "Level 2",
         2.05,
         {{KeyEvent::DirectDropBomb2, engine::KeyCode::C}},
         "bombs; 1, 2, C, 4, 5 drop each kind"},
        {InputMode::Keyboard,
         "Level 2",
         9.05,
         {{KeyEvent::SpeedBoost, engine::KeyCode::Mouse2}},
         "Hold the middle mouse button to boost"},
        {InputMode::Keyboard,
         "Level 2",
         16.05,
         {{KeyEvent::Repairs, engine::KeyCode::R}},
         "Press R to use a repair kit"},
        {InputMode::Keyboard,
         "Level 3",
         2.05,
         {{KeyEvent::Fuel, engine::KeyCode::G}},
         "Press G to refuel"},
        {InputMode::Gamepad, "Level 2", 9.05, {}, "Hold A or the left trigger to boost"},
        {InputMode::Gamepad,
         "Level 2",
         16.05,
         {{KeyEvent::Repairs, engine::JoystickButton(0, 1)}},
         "Press B to use a repair kit"},
        {InputMode::Gamepad, "Level 3", 2.05, {}, "Press the right bumper to refuel"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Level + " at " + std::to_string(step.At));
        // New settings and newly made profiles in each round keep one case's remapped keys from
        // showing up in the next.
        UserSettings::Instance() = UserSettings::CreateNew();
        Publish(step.Mode);
        const auto profile = BrimoLib::Commands::CurrentInputProfile();
        ASSERT_NE(profile, nullptr);
        for (const auto& [ev, code] : step.Remap) profile->Rebind(ev, code);
        TimedTutorialHandler& handler = Start(step.Level);
        PlayTo(step.At);
        EXPECT_NE(Text(handler).find(step.Shown), std::string::npos) << Text(handler);
    }

    // Remapped in the pause menu while the fire hint shows.
    Publish(InputMode::Keyboard);
    TimedTutorialHandler& handler = Start("Level 1");
    PlayTo(6.05);
    ASSERT_NE(Text(handler).find("right mouse button"), std::string::npos);
    // The binding changes between the open and close signals, as it would in the menu. No frame is
    // played before the text is read, so the label must be up to date when the close signal has
    // been dispatched.
    SignalProvider::OnIngameMenuOpenSignal.Dispatch();
    BrimoLib::Commands::CurrentInputProfile()->Rebind(KeyEvent::FireGuns, engine::KeyCode::K);
    SignalProvider::OnIngameMenuCloseSignal.Dispatch();
    EXPECT_NE(Text(handler).find("Hold K to fire"), std::string::npos) << Text(handler);
}

// No hint of any wording shows an action's name in place of its key.
TEST_F(LevelHintsTest, NoHintLeavesAKeyUnnamed) {
    const std::vector<std::pair<std::string, std::vector<double>>> levels = {
        {"Level 1", {1.05, 6.05, 12.05}},
        {"Level 2", {2.05, 9.05, 16.05}},
        {"Level 3", {2.05, 10.05}}};
    for (const InputMode mode : {InputMode::Keyboard, InputMode::Gamepad})
        for (const auto& [level, times] : levels) {
            // Published again for each level, so every Start finds the profile of the mode under
            // test; the eight hints are read once per mode, sixteen texts in all.
            Publish(mode);
            TimedTutorialHandler& handler = Start(level);
            for (const double at : times) {
                SCOPED_TRACE(level + " at " + std::to_string(at));
                PlayTo(at);
                const std::string text = Text(handler);
                EXPECT_FALSE(text.empty());
                // A percent sign in the finished text counts as a key left unfilled, so the
                // wording of these hints cannot use one for anything else.
                EXPECT_EQ(text.find('%'), std::string::npos) << text;
            }
        }
}

}  // namespace
}  // namespace Skivra::testing
