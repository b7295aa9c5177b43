/*
 * Feeds device events to an input state frame by frame and checks what a game would poll: key
 * edges, mouse movement, axes, controllers, pointers and window focus. A frame starts with
 * BeginFrame, which ends the previous frame's edges and deltas, and the events applied after it
 * make up the new frame. Held keys and stick values carry over until another event changes them.
 * Most tests own their state, while the last one uses the engine-wide state and resets it around
 * its use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// Frame by frame: BeginFrame, then the frame's events.
struct Frames {
    InputState state;
    // BeginFrame has to come before the events, or it would age the edges they have just made.
    // Called without arguments it lets a frame pass in which nothing happens.
    void Next(std::initializer_list<DeviceEvent> events = {}) {
        state.BeginFrame();
        for (const DeviceEvent& e : events) state.Apply(e);
    }
};

// Mouse and joystick buttons go through here as well, since they are key codes too.
DeviceEvent Down(KeyCode c) {
    return DeviceEvent::KeyChange(c, true);
}
DeviceEvent Up(KeyCode c) {
    return DeviceEvent::KeyChange(c, false);
}

// What one key reads in one frame. The frame of the press is down and held at once; the frame of
// the release is up and no longer held.
struct KeyFrame {
    bool down, held, up;
};
// The frame number only labels a failure. It counts from 0 within a test and does not pick which
// frame is read.
void ExpectKey(const InputState& s, KeyCode c, KeyFrame k, int frame) {
    EXPECT_EQ(s.GetKeyDown(c), k.down) << KeyCodeName(c) << " frame " << frame;
    EXPECT_EQ(s.GetKey(c), k.held) << KeyCodeName(c) << " frame " << frame;
    EXPECT_EQ(s.GetKeyUp(c), k.up) << KeyCodeName(c) << " frame " << frame;
}

}  // namespace

TEST(Input, KeyEdgesLastExactlyOneFrame) {
    Frames f;
    // Row i of the script goes with row i of the expected values: pressed in frame 0, held through
    // 2, released in 3, quiet in 4.
    const std::vector<std::vector<DeviceEvent>> script = {
        {Down(KeyCode::Space)}, {}, {}, {Up(KeyCode::Space)}, {}};
    const KeyFrame expected[] = {{true, true, false},
                                 {false, true, false},
                                 {false, true, false},
                                 {false, false, true},
                                 {false, false, false}};
    for (std::size_t i = 0; i < script.size(); ++i) {
        // Done by hand because Next takes an initializer list, and the script's rows are vectors.
        f.state.BeginFrame();
        for (const DeviceEvent& e : script[i]) f.state.Apply(e);
        ExpectKey(f.state, KeyCode::Space, expected[i], static_cast<int>(i));
        EXPECT_EQ(f.state.anyKeyDown(), i == 0);
        // The release in frame 3 already counts as not held.
        EXPECT_EQ(f.state.anyKey(), i < 3);
    }
}

TEST(Input, TwoKeysAtOnceKeepTheirOwnEdges) {
    Frames f;
    f.Next({Down(KeyCode::A), Down(KeyCode::Mouse1)});
    ExpectKey(f.state, KeyCode::A, {true, true, false}, 0);
    ExpectKey(f.state, KeyCode::Mouse1, {true, true, false}, 0);
    // The numbered mouse button and its key code are two ways to read the same state.
    EXPECT_TRUE(f.state.GetMouseButtonDown(1));
    f.Next({Up(KeyCode::A)});
    ExpectKey(f.state, KeyCode::A, {false, false, true}, 1);
    ExpectKey(f.state, KeyCode::Mouse1, {false, true, false}, 1);
    EXPECT_TRUE(f.state.GetMouseButton(1));
    // A goes down again in the frame right after its release and must get a new down edge, while
    // the mouse button is released beside it.
    f.Next({Up(KeyCode::Mouse1), Down(KeyCode::A)});
    ExpectKey(f.state, KeyCode::A, {true, true, false}, 2);
    ExpectKey(f.state, KeyCode::Mouse1, {false, false, true}, 2);
    // Repeats of an event change nothing.
    f.Next({Down(KeyCode::A), Up(KeyCode::Mouse1)});
    ExpectKey(f.state, KeyCode::A, {false, true, false}, 3);
    ExpectKey(f.state, KeyCode::Mouse1, {false, false, false}, 3);
}

TEST(Input, AKeyTappedBetweenTwoFramesIsSeenDownThenUp) {
    Frames f;
    // Press and release arrive together. Taken literally the key would end the frame not held, so
    // the release shows one frame later and code that polls once a frame sees both edges.
    f.Next({Down(KeyCode::Escape), Up(KeyCode::Escape)});
    ExpectKey(f.state, KeyCode::Escape, {true, true, false}, 0);
    f.Next();
    ExpectKey(f.state, KeyCode::Escape, {false, false, true}, 1);
    f.Next();
    ExpectKey(f.state, KeyCode::Escape, {false, false, false}, 2);
    // Tapped and pressed again in the same frame: it stays held.
    f.Next({Down(KeyCode::Z), Up(KeyCode::Z), Down(KeyCode::Z)});
    f.Next();
    // The second press calls off the waiting release: in frame 4 the key is held, with neither an
    // up edge nor a second down edge.
    ExpectKey(f.state, KeyCode::Z, {false, true, false}, 4);
}

TEST(Input, MousePositionDeltaAndScroll) {
    Frames f;
    f.Next({DeviceEvent::MouseAt({100, 50}), DeviceEvent::MouseAt({110, 40}),
            DeviceEvent::ScrollBy({0, 1}), DeviceEvent::ScrollBy({0, 2})});
    EXPECT_EQ(f.state.mousePosition(), Vector3(110, 40, 0));
    // The delta sums the moves of the frame. From the starting (0, 0) it is (100, 50) + (10, -10)
    // = (110, 40); the two scrolls add up likewise to 3.
    EXPECT_EQ(f.state.mouseDelta(), Vector2(110, 40));
    EXPECT_EQ(f.state.mouseScrollDelta(), Vector2(0, 3));
    // Mouse axes give the frame's raw movement and are not limited to 1 as the stick axes are.
    EXPECT_EQ(f.state.GetAxis("MouseX"), 110);
    EXPECT_EQ(f.state.GetAxis("MouseScrollWheel"), 3);
    // A relative move shifts the position as well: (110, 40) + (-10, 5) = (100, 45).
    f.Next({DeviceEvent::MouseBy({-10, 5})});
    EXPECT_EQ(f.state.mousePosition(), Vector3(100, 45, 0));
    EXPECT_EQ(f.state.mouseDelta(), Vector2(-10, 5));
    EXPECT_EQ(f.state.GetAxis("MouseY"), 5);
    EXPECT_EQ(f.state.mouseScrollDelta(), Vector2());
    f.Next();
    // No event arrived this frame, so the delta falls back to zero instead of repeating the last
    // move.
    EXPECT_EQ(f.state.mouseDelta(), Vector2());
    EXPECT_EQ(f.state.GetAxis("MouseX"), 0);
}

TEST(Input, AxesFromKeys) {
    struct Case {
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel out, and a key gives its full 1 or -1 in the very frame it goes down,
    // which is why the values are compared exactly. The joystick codes work here without a
    // controller plugged in.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow, KeyCode::D}, 1, -1},
        {{KeyCode::JoystickButton10}, 0, 1},    // d-pad up
        {{KeyCode::Joystick2Button12}, -1, 0},  // d-pad left of the second controller
    };
    for (const Case& c : cases) {
        // A new state for each case, so that no key stays held from the one before.
        Frames f;
        f.state.BeginFrame();
        for (KeyCode k : c.held) f.state.Apply(Down(k));
        EXPECT_EQ(f.state.GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(f.state.GetAxis("Vertical"), c.vertical);
    }
}

TEST(Input, AxesFromAVirtualPadHonourDeadZones) {
    struct Case {
        ControllerAxis axis;
        float raw;
        const char* name;
        float read;
    };
    // Beyond the dead zone a stick reads (|raw| - 0.1) / 0.9 with its sign put back, so it starts
    // from 0 at the edge and still reaches 1. For example 0.55 gives 0.45 / 0.9 = 0.5, and -0.325
    // gives -0.225 / 0.9 = -0.25.
    const Case cases[] = {
        {ControllerAxis::LeftX, 0.05f, "Horizontal", 0},     // inside the 0.1 dead zone
        {ControllerAxis::LeftX, -0.1f, "Horizontal", 0},     // on its edge
        {ControllerAxis::LeftX, 0.55f, "Horizontal", 0.5f},  // rescaled beyond it
        {ControllerAxis::LeftX, -1, "Horizontal", -1},
        {ControllerAxis::LeftY, 0.82f, "Vertical", 0.8f},  // up is +
        {ControllerAxis::RightX, -0.325f, "RightStickHorizontal", -0.25f},
        {ControllerAxis::LeftTrigger, 0.04f, "LeftTrigger", 0},
        {ControllerAxis::RightTrigger, 1, "RightTrigger", 1},
        {ControllerAxis::RightTrigger, -0.5f, "RightTrigger", 0},  // triggers never go below 0
        {ControllerAxis::LeftX, 3, "Horizontal", 1},               // clamped
    };
    for (const Case& c : cases) {
        Frames f;
        f.Next({DeviceEvent::ControllerPlugged(0, "Pad"),
                DeviceEvent::ControllerAxisValue(0, c.axis, c.raw)});
        // The rescaling rounds, so this comparison needs a tolerance where the key axes did not.
        EXPECT_NEAR(f.state.GetAxis(c.name), c.read, 1e-5f) << c.name << " " << c.raw;
    }
}

TEST(Input, AnAxisReadsItsStrongestSource) {
    Frames f;
    f.Next({DeviceEvent::ControllerPlugged(0, "One"), DeviceEvent::ControllerPlugged(1, "Two"),
            DeviceEvent::ControllerAxisValue(0, ControllerAxis::LeftX, 0.4f),
            DeviceEvent::ControllerAxisValue(1, ControllerAxis::LeftX, -0.7f)});
    // The sticks read 0.3 / 0.9 and -0.6 / 0.9 after their dead zones. The one further from zero
    // wins with its sign; they are not added up, which would give -0.3 / 0.9.
    EXPECT_NEAR(f.state.GetAxis("Horizontal"), -0.6f / 0.9f, 1e-5f);
    // The key's 1 outweighs the stick's -0.67, although the stick is still pushed.
    f.Next({Down(KeyCode::RightArrow)});
    EXPECT_EQ(f.state.GetAxis("Horizontal"), 1);
    // A script can hold an axis; 0 lets it go.
    f.Next({Up(KeyCode::RightArrow), DeviceEvent::AxisHeld("Horizontal", -1)});
    EXPECT_EQ(f.state.GetAxis("Horizontal"), -1);
    f.Next({DeviceEvent::AxisHeld("Horizontal", 0)});
    // Letting go does not pin the axis at 0: the stick's value from the first frame counts again
    // without a new event.
    EXPECT_NEAR(f.state.GetAxis("Horizontal"), -0.6f / 0.9f, 1e-5f);
}

TEST(Input, AnUnknownAxisReadsZeroAndWarnsOnce) {
    InputState s;
    LogCapture log;
    // The space makes this a different name from the known MouseX. The second read must stay
    // silent, so that code polling a wrong name each frame does not flood the log.
    EXPECT_EQ(s.GetAxis("Mouse X"), 0);
    EXPECT_EQ(s.GetAxis("Mouse X"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Mouse X"));
}

TEST(Input, ControllerButtonsReachTheirOwnAndTheGenericCodes) {
    Frames f;
    // Slots count from 0 and the key codes' controllers from 1, so slot 1 is Joystick2.
    f.Next({DeviceEvent::ControllerPlugged(0, "One"), DeviceEvent::ControllerPlugged(1, "Two"),
            DeviceEvent::ControllerButtonChange(1, 3, true)});
    ExpectKey(f.state, KeyCode::Joystick2Button3, {true, true, false}, 0);
    ExpectKey(f.state, KeyCode::JoystickButton3, {true, true, false}, 0);
    ExpectKey(f.state, KeyCode::Joystick1Button3, {false, false, false}, 0);
    // The generic code stays held while any controller holds the button.
    f.Next({DeviceEvent::ControllerButtonChange(0, 3, true)});
    // The second controller still held the button, so this press gives the generic code no new
    // down edge. It gets its up edge only in frame 3, when the last holder lets go.
    ExpectKey(f.state, KeyCode::JoystickButton3, {false, true, false}, 1);
    f.Next({DeviceEvent::ControllerButtonChange(1, 3, false)});
    ExpectKey(f.state, KeyCode::JoystickButton3, {false, true, false}, 2);
    ExpectKey(f.state, KeyCode::Joystick2Button3, {false, false, true}, 2);
    f.Next({DeviceEvent::ControllerButtonChange(0, 3, false)});
    ExpectKey(f.state, KeyCode::JoystickButton3, {false, false, true}, 3);
    // A generic code given as a key stands for the first controller.
    f.Next({Down(KeyCode::JoystickButton7)});
    ExpectKey(f.state, KeyCode::Joystick1Button7, {true, true, false}, 4);
}

TEST(Input, HotPlugUpdatesNamesAndReportsAnUnpluggedController) {
    Frames f;
    std::vector<std::string> events;
    f.state.OnControllerConnectedSignal.Add(
        [&](int slot, std::string name) { events.push_back("+" + std::to_string(slot) + name); });
    f.state.OnControllerDisconnectedSignal.Add([&](int slot, std::string name) {
        // The unplugged controller's buttons are already let go when the game hears of it.
        events.push_back("-" + std::to_string(slot) + name +
                         (f.state.GetKeyUp(KeyCode::Joystick1Button0) ? " released" : ""));
    });
    LogCapture log;
    f.Next({DeviceEvent::ControllerPlugged(0, "Pad A"), DeviceEvent::ControllerPlugged(2, "")});
    // The list has an entry for each connected controller, not for each slot: slots 0 and 2 give
    // two entries, and an entry's index is not its slot.
    EXPECT_EQ(f.state.GetJoystickNames(), (std::vector<std::string>{"Pad A", ""}));
    f.Next({DeviceEvent::ControllerButtonChange(0, 0, true),
            DeviceEvent::ControllerAxisValue(0, ControllerAxis::LeftX, 1)});
    // An empty frame lets the down edge pass, so that the button is plainly held when the
    // controller goes.
    f.Next();
    f.Next({DeviceEvent::ControllerUnplugged(0)});
    ExpectKey(f.state, KeyCode::Joystick1Button0, {false, false, true}, 3);
    ExpectKey(f.state, KeyCode::JoystickButton0, {false, false, true}, 3);
    // The stick last reported 1 and sent no return to centre; unplugging has to clear it.
    EXPECT_EQ(f.state.GetAxis("Horizontal"), 0);
    EXPECT_FALSE(f.state.IsControllerConnected(0));
    EXPECT_EQ(f.state.GetJoystickNames(), (std::vector<std::string>{""}));
    EXPECT_EQ(events, (std::vector<std::string>{"+0Pad A", "+2", "-0Pad A released"}));
    EXPECT_TRUE(log.Contains("Controller disconnected: Pad A"));
    // Unplugging a free slot again reports nothing.
    f.Next({DeviceEvent::ControllerUnplugged(0)});
    EXPECT_EQ(events.size(), 3u);
}

TEST(Input, LosingFocusLetsGoOfEverything) {
    Frames f;
    f.Next({Down(KeyCode::Space), Down(KeyCode::Joystick3Button1),
            DeviceEvent::PointerAt(PointerPhase::Down, 0, {5, 5})});
    // One event releases keys and controller buttons with their usual up edges, as if each had
    // been let go, and drops the pointers.
    f.Next({DeviceEvent::LetGo()});
    EXPECT_FALSE(f.state.anyKey());
    EXPECT_TRUE(f.state.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(f.state.GetKeyUp(KeyCode::JoystickButton1));
    EXPECT_EQ(f.state.pointers().pointerCount(), 0u);
}

// The window's focus and minimised state: each change raised once, in order; the focus goes
// after the keys it let go of are released, so a listener sees nothing held.
TEST(Input, TheWindowsFocusAndMinimisingAreRaisedOnChangesOnly) {
    Frames f;
    std::vector<std::string> seen;
    // Starts as true, so the check for false below also fails if the listener is not called at
    // all.
    bool heldWhenTold = true;
    f.state.OnFocusChangedSignal.Add([&](bool focused) {
        seen.push_back(focused ? "focus" : "blur");
        heldWhenTold = f.state.anyKey();
    });
    f.state.OnMinimizedChangedSignal.Add(
        [&](bool minimized) { seen.push_back(minimized ? "min" : "restore"); });
    EXPECT_TRUE(f.state.hasFocus());
    EXPECT_FALSE(f.state.minimized());
    f.Next({Down(KeyCode::Space), DeviceEvent::PointerAt(PointerPhase::Down, 0, {5, 5})});
    // The second event repeats the state already reached and must not raise the signal again.
    f.Next({DeviceEvent::FocusChange(false), DeviceEvent::FocusChange(false)});
    EXPECT_FALSE(f.state.hasFocus());
    EXPECT_FALSE(heldWhenTold);
    // No key event came for Space; losing the focus alone gave it this up edge.
    EXPECT_TRUE(f.state.GetKeyUp(KeyCode::Space));
    EXPECT_EQ(f.state.pointers().pointerCount(), 0u);
    f.Next({DeviceEvent::MinimizeChange(true), DeviceEvent::MinimizeChange(true)});
    EXPECT_TRUE(f.state.minimized());
    f.Next({DeviceEvent::MinimizeChange(false), DeviceEvent::FocusChange(true),
            DeviceEvent::FocusChange(true), DeviceEvent::MinimizeChange(false)});
    EXPECT_TRUE(f.state.hasFocus());
    EXPECT_FALSE(f.state.minimized());
    // Eight window events went in, and only the four that changed something were raised, in the
    // order they arrived.
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "min", "restore", "focus"}));
}

TEST(Input, TheEngineInputStartsFreshOnReset) {
    // This state is shared by the whole process, so the test clears it before use and leaves it
    // clear at the end for whatever runs next.
    Input::Reset();
    Input::state().BeginFrame();
    Input::state().Apply(Down(KeyCode::F1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
    Input::Reset();
    // The held key is gone at once, without a release event or a new frame.
    EXPECT_FALSE(Input::GetKey(KeyCode::F1));
}
