#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "game/data/UserSettings.h"
#include "game/input/AirplaneController.h"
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
        _clock = 1.0 / 60;
        return *handler;
    }
    // Plays on to `at` seconds after the level started.
    void PlayTo(double at) {
        Seconds(at - _clock);
        _clock = at;
    }
    static std::string Key(const TimedTutorialHandler& handler) {
        engine::GameObject* label = handler.CurrentLabel();
        return label ? label->GetComponent<engine::UILocalize>()->key : "";
    }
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
        std::string lit;
        std::string shown;
        for (const Hint& hint : hints) {
            SCOPED_TRACE(hint.Time);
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

    Start("Level 1");
    PlayTo(1.5);
    auto* move = Ring("Move")->GetComponent<TutorialHighlight>();
    EXPECT_EQ(move->Target(), nullptr) << "no stick on screen";
    const engine::Vector3 plane =
        UI::UiSpaceConversions::WorldToUISpace(GameMaster::Plane()->transform().position());
    EXPECT_NEAR(Ring("Move")->transform().position().x, plane.x, 1);
    EXPECT_NEAR(Ring("Move")->transform().position().y, plane.y, 1);
}

// The touch controls: the hints speak of them and the rings light them; a gamepad gets its
// own wording.
TEST_F(LevelHintsTest, TouchAndGamepadPlayReadTheirOwnHints) {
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

}  // namespace
}  // namespace Skivra::testing
