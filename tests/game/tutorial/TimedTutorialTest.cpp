/*
 * Runs a tutorial handler through its timetable and checks which hint label is up, which control
 * is lit and when the handler switches itself off. A test hands its steps as JSON to Make, which
 * wraps them in a prefab, instantiates it and keeps it in root, where Child looks objects up. Time
 * then moves on with Seconds and Frames, and the checks sit a little past a step's time because
 * steps are taken as frames run. The last tests turn to the adapter that puts a prefix on
 * localisation keys to suit the controls in use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "game/GameTestKit.h"
#include "game/foundation/SignalProvider.h"
#include "game/tutorial/SceneTutorialAdapter.h"
#include "game/tutorial/TimedTutorialHandler.h"

namespace Skivra::testing {
namespace {

using Tutorial::TimedTutorialHandler;

// A level's hint panel: two controls to light, a container for the labels and the handler
// with the steps written in each test.
class TimedTutorialTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        AddTemplate("Test/HintLabel", R"({"name": "HintLabel",
            "components": [{"type": "UILocalize"}]})");
    }
    // The steps are pasted unchanged between the brackets of _data: the caller writes
    // comma-separated objects without a trailing comma, and an empty string gives an empty list.
    // Stick and Fire start inactive, so finding one active means that the handler lit it.
    TimedTutorialHandler& Make(const std::string& steps) {
        AddTemplate("Test/Tutorial", R"({"name": "Tutorial", "children": [
            {"name": "Stick", "active": false}, {"name": "Fire", "active": false},
            {"name": "Hints"}],
          "components": [{"type": "TimedTutorialHandler", "_prefabLabel": "Test/HintLabel",
            "_container": "#Hints", "_data": [)" +
                                         steps + "]}]}");
        root = engine::Instantiate(Load("Test/Tutorial"));
        return *root->GetComponent<TimedTutorialHandler>();
    }
    engine::GameObject& Child(const char* name) {
        return root->transform().Find(name)->gameObject();
    }
    // With no label up the result is an empty string, so comparing it with an expected key fails
    // as an ordinary check instead of reading through null. A label that is up must carry a
    // UILocalize.
    std::string LabelKey(const TimedTutorialHandler& handler) {
        engine::GameObject* label = handler.CurrentLabel();
        return label ? label->GetComponent<engine::UILocalize>()->key : "";
    }

    // Null until Make, or a test that builds its own prefab, sets it; Child needs it.
    engine::GameObject* root = nullptr;
};

// Times count from the handler's start, not from the step before: the first hint stays from 2 s to
// 6 s, the second from 6 s to 10 s.
constexpr const char* kTwoHintsAndEnd = R"(
    {"Time": 2, "LocalizeKey": "TutorMove", "HighlightTarget": "#Stick"},
    {"Time": 6, "LocalizeKey": "TutorFire", "HighlightTarget": "#Fire"},
    {"Time": 10, "End": true})";

TEST_F(TimedTutorialTest, HintsFollowTheTimetableAndTheEndSwitchesOff) {
    TimedTutorialHandler& handler = Make(kTwoHintsAndEnd);
    // 1.95 s stops just short of the step at 2 s and the next 0.1 s goes just past it, so the two
    // groups of checks enclose the moment the hint appears.
    Seconds(1.95);
    EXPECT_EQ(handler.CurrentLabel(), nullptr);
    EXPECT_FALSE(Child("Stick").activeSelf());
    Seconds(0.1);
    EXPECT_EQ(LabelKey(handler), "TutorMove");
    EXPECT_TRUE(Child("Stick").activeSelf());
    EXPECT_EQ(handler.CurrentLabel()->transform().parent(), &Child("Hints").transform());

    Seconds(4);  // 6.05 s: the second replaces the first
    EXPECT_EQ(LabelKey(handler), "TutorFire");
    EXPECT_FALSE(Child("Stick").activeSelf());
    EXPECT_TRUE(Child("Fire").activeSelf());
    // The children are counted a frame later, so the count does not depend on the replaced label
    // leaving its parent at once.
    Frames(1);
    EXPECT_EQ(Child("Hints").transform().childCount(), 1) << "the old label is gone";

    Seconds(4);  // 10.05 s: the End step takes the hint away and the handler stops
    EXPECT_EQ(handler.CurrentLabel(), nullptr);
    EXPECT_FALSE(Child("Fire").activeSelf());
    EXPECT_FALSE(handler.enabled());
    Frames(1);
    EXPECT_EQ(Child("Hints").transform().childCount(), 0);
}

// The level's end takes the hint and its ring away and ends the timetable: nothing more
// shows over the level-end screen.
TEST_F(TimedTutorialTest, TheLevelsEndEndsTheTimetable) {
    TimedTutorialHandler& handler = Make(kTwoHintsAndEnd);
    Seconds(2.1);
    ASSERT_EQ(LabelKey(handler), "TutorMove");
    // No frame runs between the signal and the checks below, so the handler has to clear the hint
    // and disable itself while the signal is being dispatched.
    SignalProvider::OnLevelEndedSignal.Dispatch();
    EXPECT_EQ(handler.CurrentLabel(), nullptr);
    EXPECT_FALSE(Child("Stick").activeSelf());
    EXPECT_FALSE(handler.enabled());
    // 2.1 + 6 = 8.1 s lies between the second hint at 6 s and the End at 10 s. A timetable still
    // running would therefore have Fire lit here, with no End step yet to hide the mistake.
    Seconds(6);
    EXPECT_EQ(Child("Hints").transform().childCount(), 0);
    EXPECT_FALSE(Child("Fire").activeSelf()) << "no later step";
}

TEST_F(TimedTutorialTest, PausingHoldsTheTimetable) {
    TimedTutorialHandler& handler = Make(kTwoHintsAndEnd);
    Seconds(1);
    // The 30 s held at scale 0 are longer than the whole 10 s timetable, so a handler counting
    // unscaled time would have run through every step. Once resumed, 1 + 1.1 = 2.1 s of scaled
    // time have passed, just enough for the first step.
    engine::Time::SetTimeScale(0);
    Seconds(30);
    EXPECT_EQ(handler.CurrentLabel(), nullptr);
    EXPECT_EQ(handler.Step(), 0);
    engine::Time::SetTimeScale(1);
    Seconds(1.1);
    EXPECT_EQ(LabelKey(handler), "TutorMove");
}

// Both steps are due from the start, so taking all due steps in one frame would already have
// replaced TutorMove at the first check. The list has no End step, which shows that running out of
// steps stops the handler too.
TEST_F(TimedTutorialTest, OneStepAFrameEvenWhenSeveralAreDue) {
    TimedTutorialHandler& handler = Make(R"(
        {"Time": 0, "LocalizeKey": "TutorMove", "HighlightTarget": "#Stick"},
        {"Time": 0, "LocalizeKey": "TutorFire", "HighlightTarget": "#Fire"})");
    Frames(1);
    EXPECT_EQ(LabelKey(handler), "TutorMove");
    Frames(1);
    // The last step shown, the handler ends and takes it away.
    EXPECT_EQ(handler.CurrentLabel(), nullptr);
    EXPECT_FALSE(handler.enabled());
}

TEST_F(TimedTutorialTest, AnEmptyTimetableSwitchesTheHandlerOff) {
    TimedTutorialHandler& handler = Make("");
    Frames(1);  // and nothing reads a step that is not there
    EXPECT_FALSE(handler.enabled());
    EXPECT_EQ(handler.CurrentLabel(), nullptr);
}

TEST_F(TimedTutorialTest, AStepWithoutHighlightIsSkipped) {
    TimedTutorialHandler& handler = Make(R"(
        {"Time": 1, "LocalizeKey": "TutorMove", "HighlightTarget": "#Stick"},
        {"Time": 2, "LocalizeKey": "TutorLost"},
        {"Time": 3, "LocalizeKey": "TutorFire", "HighlightTarget": "#Fire"},
        {"Time": 4, "End": true})");
    Seconds(2.05);
    EXPECT_EQ(handler.CurrentLabel(), nullptr) << "no label without something to point at";
    EXPECT_FALSE(Child("Stick").activeSelf()) << "the previous hint is still taken away";
    // Step counts the steps already taken, so it is also the index of the next one. The skipped
    // step counts as well: at 2.05 s two are done, and the step with index 2 still comes at 3 s.
    EXPECT_EQ(handler.Step(), 2);
    Seconds(1);
    EXPECT_EQ(LabelKey(handler), "TutorFire");
}

TEST_F(TimedTutorialTest, TheGamesHintLabelShowsTheLocalisedText) {
    std::ifstream in(std::filesystem::path(engine::Resources::assetDir()) /
                     "resources/Prefabs/UI/TutorialHint.json");
    std::stringstream text;
    text << in.rdbuf();
    files["resources/Test/HintLabel.json"] = text.str();
    TimedTutorialHandler& handler = Make(kTwoHintsAndEnd);
    Seconds(2.1);
    ASSERT_NE(handler.CurrentLabel(), nullptr);
    const auto* label = handler.CurrentLabel()->GetComponent<engine::UILabel>();
    ASSERT_NE(label, nullptr);
    // Only one word is looked for, so the rest of the sentence may change; the word is English, so
    // the check relies on English being the language in use.
    EXPECT_NE(label->text.find("Steer"), std::string::npos) << label->text;
}

TEST_F(TimedTutorialTest, TheGamepadAdapterSwitchesEveryActiveHintKey) {
    // The mode is set before the prefab is instantiated because the adapter rewrites the keys
    // during instantiation: the checks below run without a single frame in between.
    UserSettings::Instance().InputMode = InputMode::Gamepad;
    AddTemplate("Test/Hints", R"({"name": "Hints", "children": [
        {"name": "A", "components": [{"type": "UILocalize", "key": "TutorMove"}]},
        {"name": "B", "active": false, "components": [{"type": "UILocalize", "key": "TutorFire"}]}],
      "components": [{"type": "SceneTutorialAdapter"}]})");
    engine::GameObject* hints = engine::Instantiate(Load("Test/Hints"));
    auto key = [&](const char* name) {
        return hints->transform().Find(name)->gameObject().GetComponent<engine::UILocalize>()->key;
    };
    EXPECT_EQ(key("A"), "GamepadTutorMove");
    EXPECT_EQ(key("B"), "TutorFire") << "inactive labels keep their key";
}

TEST_F(TimedTutorialTest, TheAdapterPicksTheWordingOfTheControlsInUse) {
    // Touch outranks the input mode, so both modes give the same prefix when it is true. The
    // keyboard's prefix is empty, which leaves a key such as TutorMove as it is.
    struct Case {
        bool Touch;
        InputMode Mode;
        const char* Prefix;
    };
    for (const Case& c :
         {Case{false, InputMode::Keyboard, ""}, Case{false, InputMode::Gamepad, "Gamepad"},
          Case{true, InputMode::Keyboard, "Touch"}, Case{true, InputMode::Gamepad, "Touch"}})
        EXPECT_EQ(UI::SceneTutorialAdapter::PrefixFor(c.Touch, c.Mode), c.Prefix);
}

TEST_F(TimedTutorialTest, HintsMadeUnderTheAdapterUseItsWording) {
    UserSettings::Instance().InputMode = InputMode::Gamepad;
    // Built here instead of through Make because the container itself needs the adapter. The label
    // appears only at 1 s, after the adapter has dealt with the labels present at the start, so
    // the prefix has to be applied to labels made later as well.
    AddTemplate("Test/Tutorial", R"({"name": "Tutorial", "children": [
        {"name": "Stick", "active": false},
        {"name": "Hints", "components": [{"type": "SceneTutorialAdapter"}]}],
      "components": [{"type": "TimedTutorialHandler", "_prefabLabel": "Test/HintLabel",
        "_container": "#Hints", "_data": [
          {"Time": 1, "LocalizeKey": "TutorMove", "HighlightTarget": "#Stick"},
          {"Time": 5, "End": true}]}]})");
    root = engine::Instantiate(Load("Test/Tutorial"));
    auto& handler = *root->GetComponent<TimedTutorialHandler>();
    Seconds(1.05);
    EXPECT_EQ(LabelKey(handler), "GamepadTutorMove");
}

}  // namespace
}  // namespace Skivra::testing
