/*
 * Checks the on-screen controls from the finger to the input action. Pointer events queued for a
 * frame reach a widget, the stick or button writes its control, and the tests read the action set
 * to see what arrived. Values written during a frame may need one more frame before the action
 * shows them, so the number of Frame calls between a step and its check matters. The stick's knob
 * position and its reported value are checked apart, because they can differ.
 */
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/input/InputAction.h"
#include "engine/ui/UITools.h"
#include "engine/ui/UIWidget.h"
#include "game/input/JoyTracker.h"
#include "game/input/OnScreenStickCustom.h"
#include "tests/game/input/InputTestFixture.h"

namespace Skivra::testing {
namespace {

using engine::PointerPhase;
using engine::Vector2;
using engine::Vector3;

class TouchControlsTest : public InputTest {
protected:
    void Touch(PointerPhase phase, int finger, Vector2 at) {
        Queue(DeviceEvent::PointerAt(phase, finger, at));
    }
    // A 96 × 96 stick drawn at UI point (x, y) of its parent.
    OnScreenStickCustom& StickAt(float x, float y) {
        engine::GameObject* go = Child("Stick", x, y, Child("StickArea", -400, -200));
        // Kept inactive while it is built, so that size and ControlPath are set before the stick
        // first becomes active.
        go->SetActive(false);
        auto& w = go->AddComponent<engine::UIWidget>();
        w.width = 96;
        w.height = 96;
        auto& stick = go->AddComponent<OnScreenStickCustom>();
        stick.ControlPath = "<OnScreen>/Stick";
        go->SetActive(true);
        return stick;
    }
    Vector2 Move() { return actions["Move"].ReadValue<Vector2>(); }

    engine::InputActionSet actions = engine::InputActionSet::TouchDefaults();
};

TEST_F(TouchControlsTest, TheStickMovesWithTheFingerUpToItsRange) {
    OnScreenStickCustom& stick = StickAt(10, 20);
    Frame();  // it takes its rest position when it starts
    EXPECT_EQ(stick.m_StartPos, Vector3(10, 20, 0));
    // Screen point of the stick, parent offset included, but 5 units off its centre: the movement
    // must count from where the finger landed, not from the middle of the knob.
    const Vector2 grab = Screen(-400 + 10 + 5, -200 + 20 + 5);
    Touch(PointerPhase::Down, 0, grab);
    Frame();
    // The drag is cut to the range, so the value is 50 / 50 = 1 and the knob stands at 10 + 50 =
    // 60.
    Touch(PointerPhase::Drag, 0, grab + Vector2(80, 0));  // 80 units with a range of 50
    Frame();
    EXPECT_NEAR(Move().x, 1, 1e-4f);
    EXPECT_NEAR(Move().magnitude(), 1, 1e-4f);
    EXPECT_NEAR(stick.transform().localPosition().x, 60, 1e-3f) << "50 from its rest";
    // Within the range nothing is cut: (-15, 20) / 50 = (-0.3, 0.4), and the knob's y is 20 + 20 =
    // 40.
    Touch(PointerPhase::Drag, 0, grab + Vector2(-15, 20));
    Frame();
    EXPECT_NEAR(Move().x, -0.3f, 1e-4f);
    EXPECT_NEAR(Move().y, 0.4f, 1e-4f);
    EXPECT_NEAR(stick.transform().localPosition().y, 40, 1e-3f);
    Touch(PointerPhase::Up, 0, grab);
    Frame();
    EXPECT_EQ(Move(), Vector2());
    EXPECT_EQ(stick.transform().localPosition(), stick.m_StartPos);
}

TEST_F(TouchControlsTest, TrackingTheCurrentPositionClampsAndWrites) {
    OnScreenStickCustom& stick = StickAt(0, 0);
    Frame();
    // (30, 40) is 50 long, exactly the range, so it gives (0.6, 0.8) and the knob is not moved.
    stick.transform().SetLocalPosition({30, 40, 0});
    stick.TrackCurrentPosition();
    Frame();
    EXPECT_NEAR(Move().x, 0.6f, 1e-4f);
    EXPECT_NEAR(Move().y, 0.8f, 1e-4f);
    // 500 long, so it is scaled by 50 / 500 back to (30, 40). The knob is put right within the
    // call, hence no frame before the checks.
    stick.transform().SetLocalPosition({300, 400, 0});
    stick.TrackCurrentPosition();
    EXPECT_NEAR(stick.transform().localPosition().x, 30, 1e-3f);
    EXPECT_NEAR(stick.transform().localPosition().y, 40, 1e-3f);
    stick.ResetControlPos();
    Frame();
    EXPECT_EQ(Move(), Vector2());
    EXPECT_NEAR(stick.transform().localPosition().x, 30, 1e-3f) << "the knob stays";
}

TEST_F(TouchControlsTest, TheTrackerFollowsWhileTrackingAndCentresOnceAfter) {
    OnScreenStickCustom& stick = StickAt(0, 0);
    engine::GameObject* target = Child("Finger", 120, -30);
    engine::GameObject* go = Child("Tracker");
    // Inactive until the target and the stick are set, so the tracker does not start without them.
    go->SetActive(false);
    auto& tracker = go->AddComponent<JoyTracker>();
    tracker._target = &target->transform();
    tracker._onScreenStickCustom = &stick;
    tracker._trackCurrentPosition = true;
    go->SetActive(true);
    Frame();

    go->SendMessage("StartTracking");  // the press list of the template
    Frame();
    EXPECT_EQ(go->transform().localPosition(), Vector3(120, -30, 0));
    target->transform().SetLocalPosition({-50, 60, 0});
    stick.transform().SetLocalPosition({0, 25, 0});
    Frame();
    EXPECT_EQ(go->transform().localPosition(), Vector3(-50, 60, 0));
    // The tracker had the stick write its position in the frame before; this one brings the value
    // to the action: 25 / 50 = 0.5.
    Frame();
    EXPECT_NEAR(Move().y, 0.5f, 1e-4f) << "the stick reports where it is";

    go->SendMessage("SetTracking", false);
    Frame();
    EXPECT_EQ(go->transform().localPosition(), Vector3(0, 0, 0));
    Frame();
    EXPECT_EQ(Move(), Vector2()) << "written once, at the stop";
    // Moved by hand after the stop: a tracker that centred itself every frame while idle would
    // pull it back to zero.
    go->transform().SetLocalPosition({5, 5, 0});
    Frame();
    EXPECT_EQ(go->transform().localPosition(), Vector3(5, 5, 0)) << "only once per stop";
}

TEST_F(TouchControlsTest, EveryButtonOfTheTemplateFeedsItsAction) {
    const engine::Template* controls = engine::Resources::Load("Prefabs/UI/TouchControls");
    ASSERT_NE(controls, nullptr);
    engine::UITools::AddChild(*root, *controls);
    Frame();  // the anchors place the groups
    // Each name serves twice, as the widget's name in the template and as the action's name in the
    // set, so the two must stay the same.
    for (const char* name : {"Fire", "SpeedBoost", "Repair", "Refuel", "DropBomb", "BombBase",
                             "Bomb1", "Bomb2", "Bomb3", "BombPremium"}) {
        SCOPED_TRACE(name);
        engine::Rect r;
        engine::UIWidget* widget = nullptr;
        for (engine::UIWidget* w : engine::FindObjectsOfType<engine::UIWidget>())
            if (w->name() == name) widget = w;
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->ScreenRectangle(r));
        EXPECT_GE(r.xMin(), 0);
        EXPECT_LE(r.xMax(), 1280) << "on the screen";
        EXPECT_GE(r.yMin(), 0);
        EXPECT_LE(r.yMax(), 720);
        Touch(PointerPhase::Down, 4, r.center());
        Frame();
        EXPECT_TRUE(actions[name].WasPressedThisFrame());
        // Lifted before the next button, so that finger 4 starts each round with a fresh press.
        Touch(PointerPhase::Up, 4, r.center());
        Frame();
    }
    // The stick feeds "Move".
    engine::UIWidget* knob = nullptr;
    for (engine::UIWidget* w : engine::FindObjectsOfType<engine::UIWidget>())
        if (w->name() == "Stick") knob = w;
    ASSERT_NE(knob, nullptr);
    engine::Rect r;
    ASSERT_TRUE(knob->ScreenRectangle(r));
    Touch(PointerPhase::Down, 5, r.center());
    Frame();
    // 100 pixels straight down is beyond the stick's range, so the value is the full -1.
    Touch(PointerPhase::Drag, 5, r.center() + Vector2(0, -100));
    Frame();
    EXPECT_NEAR(Move().y, -1, 1e-4f);
}

}  // namespace
}  // namespace Skivra::testing
