#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/ui/UITestFixture.h"
#include "game/GameTypes.h"
#include "game/input/InputEvent.h"
#include "game/input/InputEventProcessor.h"

namespace Skivra::testing {

using namespace BrimoLib::InputTools;
using engine::DeviceEvent;
using engine::KeyCode;

// "KeyDown Space", "MouseLeftDown 10,20": an event as the tests compare it.
inline std::string Describe(const Events::QueuedEvent& e) {
    static const char* const kTypes[] = {"KeyDown",        "KeyPressed",    "KeyUp",
                                         "MousePosition",  "MouseLeftDown", "MouseLeftUp",
                                         "MouseRightDown", "MouseRightUp"};
    std::string text = kTypes[static_cast<int>(Events::TypeOf(e))];
    if (const auto* key = Events::AsKey(e)) return text + " " + std::string(KeyCodeName(key->Key));
    const engine::Vector2 p = Events::AsMouse(e)->ScreenPoint;
    return text + " " + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y));
}

// Keeps every frame's events it is handed.
class RecordingProcessor : public InputEventProcessor {
public:
    explicit RecordingProcessor(const IInputDispatcher& d,
                                ProcessorWait wait = engine::WaitForEndOfFrame{})
        : InputEventProcessor(d, wait) {}

    bool IsActive() const override { return active; }

    bool active = true;
    std::vector<std::vector<std::string>> frames;

protected:
    void Handle(std::span<const QueuedEvent> evs) override {
        std::vector<std::string> frame;
        for (const QueuedEvent& e : evs) frame.push_back(Describe(e));
        frames.push_back(std::move(frame));
    }
};

// The interface test application (null screen of 1280 × 720, UI camera and root) with the
// game's types, and device events queued for the next frame.
class InputTest : public engine::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RegisterGameTypes();
    }

    void Queue(DeviceEvent e) { input->pending.push_back(std::move(e)); }
    void Down(KeyCode key) { Queue(DeviceEvent::KeyChange(key, true)); }
    void Up(KeyCode key) { Queue(DeviceEvent::KeyChange(key, false)); }
    void Frame(double seconds = 1.0 / 60) { app->Frame(seconds); }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    // Down in one frame, up in the next.
    void Tap(KeyCode key) {
        Down(key);
        Frame();
        Up(key);
        Frame();
    }
};

}  // namespace Skivra::testing
