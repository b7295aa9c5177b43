/*
 * Tests text scripts that stand in for input devices. ScriptedInput::Parse turns text into events
 * grouped by frame, or refuses it with one logged error; a ScriptedInputSource plays one frame of
 * them into an input state per poll, counting from frame 0, and InputSystem drives such a source
 * for a running program. InputSystem polls into the global Input state, which Replay therefore
 * resets before and after a run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenControl.h"
#include "engine/input/ScriptedInput.h"

using namespace engine;

namespace {

// Lines before the first "frame" belong to frame 0. Frame 4 has no lines at all, so what was held
// in frame 3 has to last through it.
const char* kScript = R"(# a short flight
screen 1280 720
pad add 0 Test Pad
frame 1
key down Space        # boost
mouse move 640 360
frame 2
key down Mouse0
mouse by 10 -5
axis Horizontal -0.5
pointer down 0 100 100
frame 3
pointer drag 0 180 100
pad 0 down A
pad 0 axis LeftY 0.55
scroll 1
frame 5
key up Space
key up Mouse0
pointer up 0
pad 0 up A
axis Horizontal 0
pad remove 0
)";

// Everything a frame shows of the input, as text, so two runs can be compared.
std::string Snapshot(const InputState& s, InputActionSet& actions) {
    // Codes and axes are visited in a fixed order, so equal input gives equal text.
    std::string out;
    for (KeyCode c : AllKeyCodes()) {
        // D, H and U keep press, hold and release apart, so a run that is one frame late differs
        // even when the same keys are held.
        if (s.GetKeyDown(c)) out += "D" + std::string(KeyCodeName(c)) + " ";
        if (s.GetKey(c)) out += "H" + std::string(KeyCodeName(c)) + " ";
        if (s.GetKeyUp(c)) out += "U" + std::string(KeyCodeName(c)) + " ";
    }
    // std::to_string writes six decimals, so smaller differences do not count.
    for (const char* axis : {"Horizontal", "Vertical", "MouseX", "MouseY", "MouseScrollWheel"})
        out += std::string(axis) + "=" + std::to_string(s.GetAxis(axis)) + " ";
    out += "mouse=" + std::to_string(s.mousePosition().x) + "," +
           std::to_string(s.mousePosition().y) + " ";
    const Vector2 move = actions["Move"].ReadValue<Vector2>();
    out += "move=" + std::to_string(move.x) + "," + std::to_string(move.y) + " ";
    for (const std::string& n : s.GetJoystickNames()) out += "pad:" + n + " ";
    out += "screen=" + std::to_string(s.screenWidth()) + "x" + std::to_string(s.screenHeight());
    return out;
}

// The on-screen stick of the touch controls, bottom left.
OnScreenStick& StickOn(Application& app) {
    // The stick belongs to the application; the reference is good only as long as that lives.
    auto& stick = app.world().CreateGameObject("Stick")->AddComponent<OnScreenStick>();
    stick.ControlPath = "<OnScreen>/Stick";
    stick.ScreenRect = Rect(0, 0, 200, 200);
    return stick;
}

std::vector<std::string> Replay(const ScriptedInput& script, int frames) {
    // Clears whatever an earlier test or run left in the global state, otherwise the first frames
    // could differ between runs.
    Input::Reset();
    std::vector<std::string> shots;
    {
        // The inner scope ends the system, the actions and the application, with its stick, before
        // the final Reset.
        Application app;
        StickOn(app);
        InputActionSet actions = InputActionSet::TouchDefaults();
        // A new source starts at frame 0 again, so one parsed script can be played many times.
        InputSystem system(std::make_unique<ScriptedInputSource>(script));
        for (int i = 0; i < frames; ++i) {
            system.PollInput();
            shots.push_back(Snapshot(Input::state(), actions));
        }
    }
    Input::Reset();
    return shots;
}

}  // namespace

TEST(ScriptedInput, FramesOfAScriptReachTheInput) {
    const auto script = ScriptedInput::Parse(kScript, "flight.txt");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->lastFrame(), 5);

    Input::Reset();
    InputSystem system(std::make_unique<ScriptedInputSource>(*script));
    Application app;
    StickOn(app);
    InputActionSet actions = InputActionSet::TouchDefaults();
    const InputState& s = Input::state();

    // The first poll plays frame 0: the screen size and the pad are there, but no key has gone
    // down yet.
    system.PollInput();  // frame 0
    EXPECT_EQ(s.GetJoystickNames(), (std::vector<std::string>{"Test Pad"}));
    EXPECT_EQ(s.screenWidth(), 1280);
    EXPECT_FALSE(s.anyKey());

    system.PollInput();  // frame 1
    EXPECT_TRUE(s.GetKeyDown(KeyCode::Space));
    EXPECT_EQ(s.mousePosition(), Vector3(640, 360, 0));

    system.PollInput();  // frame 2
    EXPECT_TRUE(s.GetKey(KeyCode::Space));
    // Space went down in frame 1, so in frame 2 it is held but no longer newly pressed.
    EXPECT_FALSE(s.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(s.GetMouseButtonDown(0));
    EXPECT_EQ(s.mouseDelta(), Vector2(10, -5));
    EXPECT_EQ(s.GetAxis("Horizontal"), -0.5f);

    system.PollInput();  // frame 3
    // Pad 0's button A shows up under the code that names no slot; frame 5 looks at the same
    // button through the slot's own code.
    EXPECT_TRUE(s.GetKeyDown(KeyCode::JoystickButton0));
    // The script pushes LeftY to 0.55 and the axis reads 0.5, so the stick's raw value is not
    // passed on unchanged.
    EXPECT_NEAR(s.GetAxis("Vertical"), 0.5f, 1e-5f);
    EXPECT_EQ(s.mouseScrollDelta(), Vector2(0, 1));
    EXPECT_NEAR(actions["Move"].ReadValue<Vector2>().x, 1, 1e-5f);  // 80 px on a 50 range

    system.PollInput();  // frame 4: nothing new
    EXPECT_TRUE(s.GetKey(KeyCode::JoystickButton0));
    // Scrolling lasts for one frame, unlike the pad button, which stays down until the script
    // lifts it.
    EXPECT_EQ(s.mouseScrollDelta(), Vector2());

    system.PollInput();  // frame 5
    EXPECT_TRUE(s.GetKeyUp(KeyCode::Space));
    // The script lifts A and removes the pad in the same frame; the release must still be seen
    // although the pad is gone.
    EXPECT_TRUE(s.GetKeyUp(KeyCode::Joystick1Button0));
    EXPECT_EQ(actions["Move"].ReadValue<Vector2>(), Vector2());
    EXPECT_TRUE(s.GetJoystickNames().empty());
    // The script set this axis to -0.5 in frame 2 and puts it back to 0 itself.
    EXPECT_EQ(s.GetAxis("Horizontal"), 0);
}

TEST(ScriptedInput, AScriptReplayedTwiceGivesTheSameFrames) {
    const auto script = ScriptedInput::Parse(kScript, "flight.txt");
    ASSERT_TRUE(script);
    // The last scripted frame is 5, so eight frames also cover two in which nothing happens.
    const auto first = Replay(*script, 8);
    const auto second = Replay(*script, 8);
    EXPECT_EQ(first, second);
    // And the frames differ from each other, so the comparison means something.
    EXPECT_NE(first[1], first[2]);
    EXPECT_NE(first[3], first[5]);
    // Frame 6 has already shed the releases of frame 5, so from there on the frames no longer
    // change.
    EXPECT_EQ(first[6], first[7]);
}

TEST(ScriptedInput, ABadLineIsReportedWithItsPlaceAndRefused) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"key down Spacebar", "in.txt:1: unknown key code \"Spacebar\""},
        {"\n\nfly away", "in.txt:3: unknown command \"fly\""},
        {"frame 4\nframe 2", "in.txt:2: frame 2 comes after frame 4"},
        {"frame -1", "in.txt:1: expected: frame N"},
        {"mouse move 1", "in.txt:1: expected: mouse move X Y"},
        {"pointer up 3", "in.txt:1: pointer 3 is not down"},
        {"pad 9 down A", "in.txt:1: expected: pad add|remove SLOT"},
        {"pad 0 down Q", "in.txt:1: unknown controller button \"Q\""},
        {"pad 0 axis LeftZ 1", "in.txt:1: unknown controller axis \"LeftZ\""},
        {"axis Horizontal nan", "in.txt:1: expected: axis NAME VALUE"},
        {"key down None", "in.txt:1: unknown key code \"None\""},
        {"axis NoSuchAxis 1", "in.txt:1: unknown axis \"NoSuchAxis\""},
        {"axis Vertical 1.5", "in.txt:1: axis value 1.5 is outside -1 to 1"},
        {"pad 0 axis LeftX 5", "in.txt:1: axis value 5 is outside -1 to 1"},
        {"pad 0 axis RightY -1.01", "in.txt:1: axis value -1.01 is outside -1 to 1"},
        {"pad 0 axis LeftTrigger -0.5", "in.txt:1: axis value -0.5 is outside 0 to 1"},
        {"pad 0 axis RightTrigger 2", "in.txt:1: axis value 2 is outside 0 to 1"},
        {"window focus away", "in.txt:1: expected: window focus lost|gained"},
        {"window minimize now", "in.txt:1: expected: window focus lost|gained"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count below belongs to this text alone.
        LogCapture log;
        EXPECT_FALSE(ScriptedInput::Parse(c.text, "in.txt")) << c.text;
        // Exactly one message per refused text; it is an assertion because the next checks read
        // the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
        // rfind with position 0 can match only at the start, so this is a prefix test and the
        // message may go on after the expected part.
        EXPECT_EQ(log.Lines()[0].Text.rfind(c.problem, 0), 0u) << log.Lines()[0].Text;
    }
}

// The limits themselves are allowed: -1 and 1 for sticks and plain axes, 0 and 1 for triggers.
// MouseX takes 40, so the limit of 1 does not apply to it.
TEST(ScriptedInput, ValuesAtTheEndsOfTheirRangesAreGood) {
    EXPECT_TRUE(
        ScriptedInput::Parse("axis Horizontal -1\naxis Vertical 1\naxis MouseX 40\n"
                             "pad 0 axis LeftY -1\npad 0 axis LeftTrigger 0\n"
                             "pad 0 axis RightTrigger 1\n",
                             "in.txt"));
}

TEST(ScriptedInput, WindowLinesLoseTheFocusAndMinimise) {
    auto script = ScriptedInput::Parse(
        "frame 1\nwindow focus lost\nwindow minimize\nframe 2\nwindow restore\n"
        "window focus gained\n",
        "w.txt");
    ASSERT_TRUE(script);
    InputState s;
    ScriptedInputSource source(*script);
    std::vector<std::string> seen;
    s.OnFocusChangedSignal.Add([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    s.OnMinimizedChangedSignal.Add([&](bool m) { seen.push_back(m ? "min" : "restore"); });
    // Two polls play frame 0, which is empty, and frame 1.
    for (int frame = 0; frame < 2; ++frame) {
        s.BeginFrame();
        source.Poll(s);
    }
    EXPECT_FALSE(s.hasFocus());
    EXPECT_TRUE(s.minimized());
    s.BeginFrame();
    source.Poll(s);
    EXPECT_TRUE(s.hasFocus());
    // The signals come in the order of the script's lines, which for frame 2 is restore before
    // focus.
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "min", "restore", "focus"}));
}

TEST(ScriptedInput, EmptyScriptsCommentsAndFiles) {
    const auto empty = ScriptedInput::Parse("# nothing\n\n   \n", "e.txt");
    ASSERT_TRUE(empty);
    // A script without events has no last frame, which is reported as -1; 0 would mean that frame
    // 0 has events.
    EXPECT_EQ(empty->lastFrame(), -1);

    const auto tap = ScriptedInput::Parse("frame 3\nkey down X\nkey up X\r\n", "t.txt");
    ASSERT_TRUE(tap);
    ASSERT_NE(tap->EventsOf(3), nullptr);
    // Press and release in one frame are both kept. The carriage return at the end of the line is
    // not taken as part of the key name.
    EXPECT_EQ(tap->EventsOf(3)->size(), 2u);
    // A frame without events gives null and not an empty list, so callers have to check before
    // using the result.
    EXPECT_EQ(tap->EventsOf(2), nullptr);

    LogCapture log;
    EXPECT_FALSE(ScriptedInput::Load("/nonexistent/input.txt"));
    EXPECT_TRUE(log.Contains("/nonexistent/input.txt"));

    const std::string path = ::testing::TempDir() + "skivra-input.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. If the mark were not skipped, the first command would not be recognised.
    std::ofstream(path) << "\xEF\xBB\xBFkey down Z\n";  // a byte-order mark is fine
    const auto loaded = ScriptedInput::Load(path);
    ASSERT_TRUE(loaded);
    // There is no "frame" line, so the key belongs to frame 0.
    EXPECT_EQ(loaded->EventsOf(0)->front().key, KeyCode::Z);
    std::remove(path.c_str());
}

TEST(ScriptedInput, ARunTakesItsScriptThroughTheInputSystem) {
    const std::string path = ::testing::TempDir() + "skivra-run-input.txt";
    std::ofstream(path) << "frame 1\nkey down Escape\n";
    InputSystem system;
    ASSERT_TRUE(system.SetUp(false, path));
    system.PollInput();
    // The first poll plays frame 0, and Escape goes down only in frame 1.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    system.PollInput();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    // Opening the stream again replaces the old text. "one" is not a number, so the second SetUp
    // fails and logs the reason once.
    std::ofstream(path) << "frame one\n";
    LogCapture log;
    EXPECT_FALSE(system.SetUp(false, path));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    std::remove(path.c_str());
}
