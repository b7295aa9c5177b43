#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace BrimoLib::InputTools::Events {

// One thing that happened on the keyboard, mouse or gamepad buttons in this frame.
class InputEvent {
public:
    enum class EventType {
        KeyDown = 0,              // a key went down this frame
        KeyPressed = 1,           // a key is held this frame (also in the frame it went down)
        KeyUp = 2,                // a key was released this frame
        MousePositionUpdate = 3,  // every frame, with the mouse position
        MouseLeftDown = 4,
        MouseLeftUp = 5,
        MouseRightDown = 6,
        MouseRightUp = 7,
    };

    explicit constexpr InputEvent(EventType type) : Type(type) {}

    EventType Type;
};

// KeyDown, KeyPressed and KeyUp: the key code (keyboard keys, mouse and gamepad buttons share
// one numbering).
class KeyInputEvent : public InputEvent {
public:
    constexpr KeyInputEvent(EventType type, engine::KeyCode key) : InputEvent(type), Key(key) {}

    engine::KeyCode Key;
};

// The mouse events: where the mouse was, in screen pixels from the bottom left.
class MouseInputEvent : public InputEvent {
public:
    constexpr MouseInputEvent(EventType type, engine::Vector2 screenPoint)
        : InputEvent(type), ScreenPoint(screenPoint) {}

    engine::Vector2 ScreenPoint;
};

// An event as the queue holds it: by value, so a frame's events cost no allocation.
using QueuedEvent = std::variant<KeyInputEvent, MouseInputEvent>;

inline InputEvent::EventType TypeOf(const QueuedEvent& e) {
    return std::visit([](const InputEvent& base) { return base.Type; }, e);
}
// The key event, or null for a mouse event.
inline const KeyInputEvent* AsKey(const QueuedEvent& e) {
    return std::get_if<KeyInputEvent>(&e);
}
inline const MouseInputEvent* AsMouse(const QueuedEvent& e) {
    return std::get_if<MouseInputEvent>(&e);
}

}  // namespace BrimoLib::InputTools::Events

namespace BrimoLib::InputTools {

// This frame's events, first in first out. The dispatcher refills it every frame; the storage
// it grew to is kept, so a frame after the first allocates nothing however many keys are held.
class InputEventQueue {
public:
    using QueuedEvent = Events::QueuedEvent;

    explicit InputEventQueue(std::size_t capacity = 0) { _events.reserve(capacity); }

    void Clear() { _events.clear(); }
    void Enqueue(const Events::KeyInputEvent& e) { _events.emplace_back(e); }
    void Enqueue(const Events::MouseInputEvent& e) { _events.emplace_back(e); }

    std::size_t Count() const { return _events.size(); }
    bool Empty() const { return _events.empty(); }
    std::size_t Capacity() const { return _events.capacity(); }
    std::span<const QueuedEvent> Events() const { return _events; }

private:
    std::vector<QueuedEvent> _events;
};

// What event processors read: a dispatcher's queue. The queue is shared, so a processor can
// tell when its dispatcher has gone (the queue with it).
class IInputDispatcher {
public:
    virtual ~IInputDispatcher() = default;
    virtual std::shared_ptr<const InputEventQueue> Events() const = 0;
};

}  // namespace BrimoLib::InputTools
