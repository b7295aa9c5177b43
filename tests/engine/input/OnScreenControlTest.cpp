/*
 * Tests how pointer events become action values by way of on-screen controls. The fixture builds
 * an application with a stick and a button and feeds device events into the global input state;
 * the state routes each pointer to the control it landed on, the control's value is published
 * under its ControlPath, and an action bound to that path reads it. Each batch of events must
 * follow a BeginFrame, because pressed and released hold for a single frame. The two InputAction
 * tests at the end exercise action sets without any on-screen control.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/OnScreenControl.h"

using namespace engine;

namespace {

// The engine's input with the touch build's actions and an on-screen stick and fire button,
// as the in-level controls lay them out: stick bottom left, button bottom right.
class TouchControls : public ::testing::Test {
protected:
    // The stick covers 0 to 200 on both axes and the button covers x 1000 to 1100 and y 0 to 100;
    // the coordinates in the tests are chosen against these rectangles.
    void SetUp() override {
        app.emplace();
        stick = &app->world().CreateGameObject("Stick")->AddComponent<OnScreenStick>();
        stick->ControlPath = "<OnScreen>/Stick";
        stick->ScreenRect = Rect(0, 0, 200, 200);
        stick->MovementRange = 50;
        fire = &app->world().CreateGameObject("Fire")->AddComponent<OnScreenButton>();
        fire->ControlPath = "<OnScreen>/Fire";
        fire->ScreenRect = Rect(1000, 0, 100, 100);
    }
    // Destroys the application and its game objects with it, so stick and fire must not be used
    // after this point.
    void TearDown() override { app.reset(); }

    // Plays one input frame: BeginFrame ends the previous frame's presses and releases, then the
    // events are applied in the order given. Called without events it just moves time on, which
    // lets a press or release expire.
    void Frame(std::initializer_list<DeviceEvent> events = {}) {
        Input::state().BeginFrame();
        for (const DeviceEvent& e : events) Input::state().Apply(e);
    }
    static DeviceEvent Touch(PointerPhase phase, int finger, float x, float y) {
        return DeviceEvent::PointerAt(phase, finger, {x, y});
    }

    // Optional so that SetUp and TearDown decide when the application is built and destroyed.
    std::optional<Application> app;
    OnScreenStick* stick = nullptr;
    OnScreenButton* fire = nullptr;
    // No SetState call is made on this set, so it reads the global Input::state(), the same one
    // Frame feeds.
    InputActionSet actions = InputActionSet::TouchDefaults();
};

}  // namespace

// The local point is the distance from the pivot divided by the scale. The middle of this
// rectangle is (200, 100), so (250, 80) becomes (50, -20) at scale 1.
TEST(OnScreenControl, ScreenPointsInARectanglesLocalSpace) {
    const Rect r(100, 50, 200, 100);
    EXPECT_EQ(ScreenPointToLocalPoint(r, {0.5f, 0.5f}, 1, {200, 100}), Vector2(0, 0));
    EXPECT_EQ(ScreenPointToLocalPoint(r, {0.5f, 0.5f}, 1, {250, 80}), Vector2(50, -20));
    EXPECT_EQ(ScreenPointToLocalPoint(r, {0, 0}, 1, {100, 50}), Vector2(0, 0));
    // Measured from the corner (100, 50) the point is (200, 100) away, and scale 2 halves that to
    // (100, 50).
    EXPECT_EQ(ScreenPointToLocalPoint(r, {0, 0}, 2, {300, 150}), Vector2(100, 50));
    // Pivot (1, 1) puts the origin on the far corner (300, 150), so the distance is zero; dividing
    // it by the scale of 0 would give NaN instead of (0, 0).
    EXPECT_EQ(ScreenPointToLocalPoint(r, {1, 1}, 0, {300, 150}), Vector2(0, 0));  // no scale: 1
}

// The knob follows the drag up to MovementRange, and the value is the knob offset divided by that
// range. A drag of (300, 400) is 500 long, so it is cut to 50 in the same direction: the knob sits
// at (30, 40) and the value is (0.6, 0.8).
TEST_F(TouchControls, AStickIsClampedToItsRange) {
    struct Case {
        Vector2 drag;  // from the grab point, in pixels (one pixel per local unit here)
        Vector2 value;
        Vector2 knob;
    };
    const Case cases[] = {
        {{80, 0}, {1, 0}, {50, 0}},  // 80 units with a range of 50: the knob stops at 50
        {{25, 0}, {0.5f, 0}, {25, 0}},      {{0, -50}, {0, -1}, {0, -50}},
        {{30, 40}, {0.6f, 0.8f}, {30, 40}}, {{300, 400}, {0.6f, 0.8f}, {30, 40}},
    };
    for (const Case& c : cases) {
        // The grab point (60, 70) is not the middle of the stick, so these cases also show that
        // the drag is measured from where the finger landed.
        Frame({Touch(PointerPhase::Down, 0, 60, 70)});
        Frame({Touch(PointerPhase::Drag, 0, 60 + c.drag.x, 70 + c.drag.y)});
        const Vector2 v = actions["Move"].ReadValue<Vector2>();
        EXPECT_NEAR(v.x, c.value.x, 1e-5f);
        EXPECT_NEAR(v.y, c.value.y, 1e-5f);
        // Scaling to length 1 can round slightly upwards, hence the small allowance.
        EXPECT_LE(v.magnitude(), 1 + 1e-6f);
        EXPECT_NEAR(stick->knobOffset().x, c.knob.x, 1e-4f);
        EXPECT_NEAR(stick->knobOffset().y, c.knob.y, 1e-4f);
        // The position of the release plays no part: value and knob return to zero, and the next
        // case starts with a fresh grab.
        Frame({Touch(PointerPhase::Up, 0, 0, 0)});
        EXPECT_EQ(actions["Move"].ReadValue<Vector2>(), Vector2());
        EXPECT_EQ(stick->knobOffset(), Vector2());
    }
}

TEST_F(TouchControls, TheStickScalesScreenPixelsToLocalUnits) {
    stick->PixelsPerUnit = 2;  // a high-density screen: two pixels per interface unit
    Frame({Touch(PointerPhase::Down, 0, 100, 100)});
    Frame({Touch(PointerPhase::Drag, 0, 150, 100)});
    // 50 pixels at two pixels per unit are 25 units, half of the range of 50.
    EXPECT_NEAR(actions["Move"].ReadValue<Vector2>().x, 0.5f, 1e-5f);
}

TEST_F(TouchControls, AButtonIsPressedOnceAndHeldWhileTheFingerStays) {
    InputAction& f = actions["Fire"];
    Frame({Touch(PointerPhase::Down, 1, 1050, 50)});
    EXPECT_TRUE(f.WasPressedThisFrame());
    EXPECT_TRUE(f.IsPressed());
    EXPECT_EQ(f.ReadValue<float>(), 1);
    Frame({Touch(PointerPhase::Drag, 1, 1200, 300)});  // sliding off keeps the press
    EXPECT_FALSE(f.WasPressedThisFrame());
    EXPECT_TRUE(f.IsPressed());
    Frame({Touch(PointerPhase::Up, 1, 1200, 300)});
    EXPECT_TRUE(f.WasReleasedThisFrame());
    EXPECT_FALSE(f.IsPressed());
    Frame();
    EXPECT_FALSE(f.WasReleasedThisFrame());
    // A tap between two frames is still one press, then a release.
    Frame({Touch(PointerPhase::Down, 1, 1050, 50), Touch(PointerPhase::Up, 1, 1050, 50)});
    // Both events arrive in one frame, yet only the press is visible now; the release is held back
    // until the next frame, so code that looks once per frame sees both.
    EXPECT_TRUE(f.WasPressedThisFrame());
    Frame();
    EXPECT_TRUE(f.WasReleasedThisFrame());
    EXPECT_FALSE(f.IsPressed());
    // A touch that misses the button does nothing.
    Frame({Touch(PointerPhase::Down, 1, 900, 50)});
    // x = 900 lies left of the button's edge at 1000.
    EXPECT_FALSE(f.IsPressed());
}

TEST_F(TouchControls, TwoFingersDriveTheStickAndTheButtonTogether) {
    Frame({Touch(PointerPhase::Down, 0, 100, 100), Touch(PointerPhase::Down, 1, 1050, 50)});
    Frame({Touch(PointerPhase::Drag, 0, 100, 150), Touch(PointerPhase::Up, 1, 1050, 50)});
    // A drag of 50 pixels upwards is the whole range, so the value is 1. Lifting finger 1 in the
    // same frame leaves the stick alone.
    EXPECT_NEAR(actions["Move"].ReadValue<Vector2>().y, 1, 1e-5f);
    EXPECT_TRUE(actions["Fire"].WasReleasedThisFrame());
    // A second finger landing on the held stick goes to nothing; the first keeps it.
    Frame({Touch(PointerPhase::Down, 2, 100, 100)});
    EXPECT_EQ(Input::state().pointers().TargetOf(2), nullptr);
    EXPECT_EQ(Input::state().pointers().TargetOf(0), stick);
    // Finger 2 has no target, so dragging it to the corner must not pull the stick away from
    // finger 0's value.
    Frame({Touch(PointerPhase::Drag, 2, 0, 0)});
    EXPECT_NEAR(actions["Move"].ReadValue<Vector2>().y, 1, 1e-5f);
}

TEST_F(TouchControls, TheMouseActsAsAPointer) {
    // The key event carries no position of its own, so the mouse has to be moved onto the button
    // before Mouse0 goes down.
    Frame({DeviceEvent::MouseAt({1010, 10}), DeviceEvent::KeyChange(KeyCode::Mouse0, true)});
    EXPECT_TRUE(actions["Fire"].WasPressedThisFrame());
    Frame({DeviceEvent::KeyChange(KeyCode::Mouse0, false)});
    EXPECT_TRUE(actions["Fire"].WasReleasedThisFrame());
    Frame({DeviceEvent::MouseAt({100, 100}), DeviceEvent::KeyChange(KeyCode::Mouse0, true)});
    Frame({DeviceEvent::MouseAt({75, 100})});
    // Grabbed at x = 100 and moved to 75: 25 pixels left over a range of 50 gives -0.5.
    EXPECT_NEAR(actions["Move"].ReadValue<Vector2>().x, -0.5f, 1e-5f);

    // From here on the same position and the same press that fired above must leave the button
    // alone.
    Input::state().mouseActsAsPointer = false;
    Frame({DeviceEvent::KeyChange(KeyCode::Mouse0, false)});
    Frame({DeviceEvent::MouseAt({1010, 10}), DeviceEvent::KeyChange(KeyCode::Mouse0, true)});
    EXPECT_FALSE(actions["Fire"].IsPressed());
}

TEST_F(TouchControls, ADisabledControlLetsGoAndTakesNoPointers) {
    Frame({Touch(PointerPhase::Down, 0, 1050, 50)});
    // Finger 0 is still down at this moment. Disabling the control ends its press without waiting
    // for the finger to lift.
    fire->SetEnabled(false);
    // The late Up of finger 0 arrives after its control has let go and must do no harm; finger 3
    // lands on the same spot and finds no target.
    Frame({Touch(PointerPhase::Up, 0, 1050, 50), Touch(PointerPhase::Down, 3, 1050, 50)});
    EXPECT_FALSE(actions["Fire"].IsPressed());
    EXPECT_EQ(Input::state().pointers().TargetOf(3), nullptr);
}

TEST_F(TouchControls, HigherOrderAndLaterControlsAreHitFirst) {
    auto& overlay = app->world().CreateGameObject("Repair")->AddComponent<OnScreenButton>();
    overlay.ControlPath = "<OnScreen>/Repair";
    // Covers the lower left corner of the fire button, so (1010, 10) lies inside both.
    overlay.ScreenRect = Rect(1000, 0, 50, 50);
    Frame({Touch(PointerPhase::Down, 0, 1010, 10)});
    EXPECT_TRUE(actions["Repair"].IsPressed());  // added last, so on top
    EXPECT_FALSE(actions["Fire"].IsPressed());
    Frame({Touch(PointerPhase::Up, 0, 1010, 10)});
    // Raising Order on a control that is already in use changes who is hit by the next press, and
    // it outweighs the order of adding.
    fire->Order = 1;
    Frame({Touch(PointerPhase::Down, 0, 1010, 10)});
    EXPECT_TRUE(actions["Fire"].IsPressed());
}

TEST(InputAction, BindingsToKeysAxesAndControls) {
    InputState state;
    // The forms of a binding: "key/" with a key name, "axis/" with one axis, "axes/" with two axes
    // for x and y, and a control path in angle brackets.
    InputActionSet set({{"Boost", InputActionType::Button, {"key/Space", "<OnScreen>/Boost"}},
                        {"Move", InputActionType::Value, {"axes/Horizontal/Vertical"}},
                        {"Turn", InputActionType::Value, {"axis/Horizontal"}}});
    // Ties the set to the local state, so this test neither reads nor changes the global one.
    set.SetState(&state);
    state.BeginFrame();
    state.Apply(DeviceEvent::KeyChange(KeyCode::Space, true));
    state.Apply(DeviceEvent::KeyChange(KeyCode::W, true));
    state.Apply(DeviceEvent::KeyChange(KeyCode::A, true));
    EXPECT_TRUE(set["Boost"].WasPressedThisFrame());
    // A drives Horizontal to -1 and W drives Vertical to 1, both at full value in the frame of the
    // press.
    EXPECT_EQ(set["Move"].ReadValue<Vector2>(), Vector2(-1, 1));
    EXPECT_EQ(set["Turn"].ReadValue<float>(), -1);
    // A negative value counts as pressed too.
    EXPECT_TRUE(set["Turn"].IsPressed());

    state.BeginFrame();
    state.controls().Write("<OnScreen>/Boost", 1.0f);  // a second source of the same action
    state.Apply(DeviceEvent::KeyChange(KeyCode::Space, false));
    EXPECT_TRUE(set["Boost"].IsPressed());
    EXPECT_TRUE(set["Boost"].WasReleasedThisFrame());  // the key went, the control stays

    // The control still holds 1.0 at this point, so a false result comes from the switch alone.
    set["Boost"].enabled = false;
    EXPECT_FALSE(set["Boost"].IsPressed());
}

TEST(InputAction, AnUnknownActionNeverFiresAndWarnsOnce) {
    InputActionSet set = InputActionSet::TouchDefaults();
    EXPECT_NE(set.FindAction("BombPremium"), nullptr);
    EXPECT_EQ(set.FindAction("Jump"), nullptr);
    // Created after the FindAction calls, so only what the index operator logs is counted.
    LogCapture log;
    // Unlike FindAction, which returns null, the index operator gives back an action that can be
    // used and stays at rest. Two lookups of "Jump" together log one warning.
    EXPECT_FALSE(set["Jump"].IsPressed());
    EXPECT_EQ(set["Jump"].ReadValue<Vector2>(), Vector2());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}
