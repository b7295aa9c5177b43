#pragma once

#include <array>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/Component.h"
#include "game/input/InputEvent.h"

namespace BrimoLib::InputTools {

// Turns the frame's keyboard, mouse and gamepad-button state into a queue of events, once per
// frame, for the event processors of menu navigation. One per scene that navigates by keys;
// scene code finds it by type and hands it to its processors.
class InputDispatcher : public engine::Component, public IInputDispatcher {
public:
    static constexpr const char* TypeName = "InputDispatcher";
    using EventType = Events::InputEvent::EventType;
    using MouseQuery = bool (*)();

    static void Register();

    InputDispatcher();

    std::shared_ptr<const InputEventQueue> Events() const override { return _events; }

    // Every key code in ascending order of value.
    static std::span<const engine::KeyCode> Keys();
    // The mouse-button events in the order they are looked at, each with its question.
    static const std::array<std::pair<EventType, MouseQuery>, 4> MouseMap;

    // Each frame: the keys in ascending order (went down: KeyDown; held: KeyPressed, also in
    // the frame it went down; released: KeyUp), then the mouse buttons in MouseMap's order
    // with the mouse position, then MousePositionUpdate.
    void Update() override;
    // The same, as the frame's update does it.
    void Poll();

private:
    std::shared_ptr<InputEventQueue> _events;
};

}  // namespace BrimoLib::InputTools
