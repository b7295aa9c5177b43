/*
 * Checks how the dispatcher turns the devices' state into one ordered list of events per frame and
 * how processors receive it. RecordingProcessor keeps a list of described events for each time it
 * is run, so frames.back() is the latest run and the size of frames counts the runs. Within a
 * frame the key events come first, then the mouse buttons, then the position. The later tests
 * cover processors that are inactive, slowed down, disposed, destroyed or left without their
 * dispatcher.
 */
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/input/InputDispatcher.h"
#include "tests/game/input/InputTestFixture.h"

namespace Skivra::testing {
namespace {

using Strings = std::vector<std::string>;

class InputFrameworkTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        dispatcher = &app->world().CreateGameObject("Input")->AddComponent<InputDispatcher>();
    }
    // The dispatcher's list stays readable after the frame, until the next one fills it again, so
    // it can be compared with what a processor recorded.
    Strings QueueNow() const {
        Strings out;
        for (const auto& e : dispatcher->Events()->Events()) out.push_back(Describe(e));
        return out;
    }

    InputDispatcher* dispatcher = nullptr;
};

TEST_F(InputFrameworkTest, AFrameOfManyKeysAndButtonsKeepsTheDispatchOrder) {
    auto recorder = std::make_unique<RecordingProcessor>(*dispatcher);
    Queue(DeviceEvent::MouseAt({10, 20}));
    Queue(DeviceEvent::ControllerPlugged(0, "Pad"));
    Down(KeyCode::B);
    Down(KeyCode::Mouse1);
    Frame();
    // A new press gives KeyDown and KeyPressed in the same frame. A mouse button is reported
    // twice: as a key code in the key part and as a mouse event with the position.
    EXPECT_EQ(recorder->frames.back(),
              (Strings{"KeyDown B", "KeyPressed B", "KeyDown Mouse1", "KeyPressed Mouse1",
                       "MouseRightDown 10,20", "MousePosition 10,20"}));

    // Keys go by ascending code whatever order they came in; a held key only reports itself
    // held; the mouse buttons follow in the map's order, then the position.
    Queue(DeviceEvent::MouseAt({30, 40}));
    Down(KeyCode::Mouse0);
    // One physical button yields two key codes, JoystickButton0 and Joystick1Button0, each with
    // its own down and pressed events.
    Queue(DeviceEvent::ControllerButtonChange(0, 0, true));  // A: generic and first-pad code
    Down(KeyCode::A);
    Down(KeyCode::Space);
    // A release gives only KeyUp: Mouse1 was held in the last frame but has no KeyPressed in this
    // one.
    Up(KeyCode::Mouse1);
    Frame();
    const Strings expected{"KeyDown Space",
                           "KeyPressed Space",
                           "KeyDown A",
                           "KeyPressed A",
                           "KeyPressed B",
                           "KeyDown Mouse0",
                           "KeyPressed Mouse0",
                           "KeyUp Mouse1",
                           "KeyDown JoystickButton0",
                           "KeyPressed JoystickButton0",
                           "KeyDown Joystick1Button0",
                           "KeyPressed Joystick1Button0",
                           "MouseLeftDown 30,40",
                           "MouseRightUp 30,40",
                           "MousePosition 30,40"};
    EXPECT_EQ(recorder->frames.back(), expected);
    EXPECT_EQ(QueueNow(), expected) << "processors see the queue the frame filled";

    Up(KeyCode::Mouse0);
    Up(KeyCode::A);
    Up(KeyCode::B);
    Up(KeyCode::Space);
    Queue(DeviceEvent::ControllerButtonChange(0, 0, false));
    Frame();
    // The keys were released in the order Mouse0, A, B, Space, yet Space is reported first because
    // its code is the lowest.
    EXPECT_EQ(recorder->frames.back(),
              (Strings{"KeyUp Space", "KeyUp A", "KeyUp B", "KeyUp Mouse0", "KeyUp JoystickButton0",
                       "KeyUp Joystick1Button0", "MouseLeftUp 30,40", "MousePosition 30,40"}));
}

TEST_F(InputFrameworkTest, AHeldKeyReportsEachFrameAndAQuietFrameOnlyThePosition) {
    auto recorder = std::make_unique<RecordingProcessor>(*dispatcher);
    Frame();
    EXPECT_EQ(recorder->frames.back(), (Strings{"MousePosition 0,0"}));
    Down(KeyCode::Z);
    // The first of the three frames carries the KeyDown and the other two only the held state.
    // With the quiet frame before and the release after, that makes five runs.
    Frames(3);
    Up(KeyCode::Z);
    Frame();
    ASSERT_EQ(recorder->frames.size(), 5u) << "Handle runs every frame";
    EXPECT_EQ(recorder->frames[1], (Strings{"KeyDown Z", "KeyPressed Z", "MousePosition 0,0"}));
    EXPECT_EQ(recorder->frames[2], (Strings{"KeyPressed Z", "MousePosition 0,0"}));
    EXPECT_EQ(recorder->frames[3], (Strings{"KeyPressed Z", "MousePosition 0,0"}));
    EXPECT_EQ(recorder->frames[4], (Strings{"KeyUp Z", "MousePosition 0,0"}));
}

TEST_F(InputFrameworkTest, ProcessorsShareTheEventsAndAnInactiveOneHearsNothing) {
    auto first = std::make_unique<RecordingProcessor>(*dispatcher);
    auto second = std::make_unique<RecordingProcessor>(*dispatcher);
    // An inactive processor stays registered, so setting the flag back is enough to have it run
    // again.
    second->active = false;
    Down(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(second->frames.empty());
    second->active = true;
    Frame();
    ASSERT_EQ(first->frames.size(), 2u);
    EXPECT_EQ(first->frames[0].front(), "KeyDown Escape");
    ASSERT_EQ(second->frames.size(), 1u);
    // The KeyDown happened while this processor was inactive and is not repeated for it; it only
    // learns that the key is held.
    EXPECT_EQ(second->frames[0].front(), "KeyPressed Escape");

    Down(KeyCode::X);
    Frame();
    EXPECT_EQ(first->frames.back().front(), "KeyPressed Escape");
    const auto events = dispatcher->Events()->Events();
    const auto pressed = InputEventProcessor::GetKeysPressed(events);
    // The held Escape and the new X both count as pressed, but only X counts as down.
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0].Key, KeyCode::Escape);
    EXPECT_EQ(pressed[1].Key, KeyCode::X);
    ASSERT_EQ(InputEventProcessor::GetKeysDown(events).size(), 1u);
    EXPECT_EQ(InputEventProcessor::GetKeysDown(events)[0].Key, KeyCode::X);
    // One match is enough: Z is not down, X is.
    EXPECT_TRUE(InputEventProcessor::AnyKeyDown(events, std::vector{KeyCode::Z, KeyCode::X}));
    EXPECT_FALSE(InputEventProcessor::AnyKeyDown(events, std::vector{KeyCode::Escape}))
        << "held, not down";
}

TEST_F(InputFrameworkTest, ALongerWaitUpdatesOncePerIntervalWhateverTheFrameRate) {
    auto slow = std::make_unique<RecordingProcessor>(*dispatcher, engine::WaitForSeconds{0.12f});
    // A frame lasts about 4.17 ms, so 0.12 s has passed after 29 frames. 240 / 29 gives 8 full
    // waits, and a run right at the start would make it 9.
    Frames(240, 1.0 / 240);  // one second at 240 frames a second
    EXPECT_GE(slow->frames.size(), 8u);
    EXPECT_LE(slow->frames.size(), 9u);

    // Game time: nothing while paused.
    const std::size_t before = slow->frames.size();
    engine::Time::SetTimeScale(0);
    // At a running time scale these 60 frames would be a full second, long enough for about eight
    // more runs.
    Frames(60);
    EXPECT_EQ(slow->frames.size(), before);
}

TEST_F(InputFrameworkTest, DisposingOrDestroyingAProcessorStopsIt) {
    auto disposed = std::make_unique<RecordingProcessor>(*dispatcher);
    auto destroyed = std::make_unique<RecordingProcessor>(*dispatcher);
    Frame();
    EXPECT_TRUE(disposed->IsRunning());
    disposed->Dispose();
    disposed->Dispose();  // twice is harmless
    EXPECT_FALSE(disposed->IsRunning());
    // Here Dispose was not called first, so the destructor alone has to stop the routine.
    destroyed.reset();  // its routine must not call into the freed object (ASan would tell)
    Frames(3);
    // The one run is from before Dispose. The destroyed processor has no count left to read; for
    // it, getting through the three frames is the test.
    EXPECT_EQ(disposed->frames.size(), 1u);
}

TEST_F(InputFrameworkTest, AProcessorWhoseDispatcherWentStopsInsteadOfReadingIt) {
    auto orphan = std::make_unique<RecordingProcessor>(*dispatcher);
    engine::Destroy(&dispatcher->gameObject());
    // Destroy takes effect only at the end of the frame, so the processor still gets one normal
    // run, the single entry expected below.
    Frame();  // the dispatcher goes at the end of the frame, after the processors ran
    engine::LogCapture log;
    Frames(3);
    EXPECT_EQ(orphan->frames.size(), 1u);
    EXPECT_FALSE(orphan->IsRunning());
    // Three frames pass but only one warning appears: the processor stops at the first run that
    // finds the dispatcher gone.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Skivra::testing
