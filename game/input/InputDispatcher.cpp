/*
 * Rebuilds one queue of events each frame from the engine's input state; processors reach that
 * same queue through the shared pointer from Events(). An event lasts only until the next poll
 * clears the queue. The closing mouse-position event comes every frame, so a polled queue is never
 * empty.
 */
#include "game/input/InputDispatcher.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

namespace BrimoLib::InputTools {

using engine::Input;
using Events::KeyInputEvent;
using Events::MouseInputEvent;

// Button 0 is the left one and 1 the right. The constructor adds this table's size to the queue's
// capacity, so the reserve follows when rows are added.
const std::array<std::pair<InputDispatcher::EventType, InputDispatcher::MouseQuery>, 4>
    InputDispatcher::MouseMap{{
        {EventType::MouseLeftDown, [] { return Input::GetMouseButtonDown(0); }},
        {EventType::MouseLeftUp, [] { return Input::GetMouseButtonUp(0); }},
        {EventType::MouseRightDown, [] { return Input::GetMouseButtonDown(1); }},
        {EventType::MouseRightUp, [] { return Input::GetMouseButtonUp(1); }},
    }};

// A key gives at most two events a frame (down and held, or up), and the mouse five: room for
// all of them from the start, so no frame ever allocates.
InputDispatcher::InputDispatcher()
    : _events(std::make_shared<InputEventQueue>(2 * engine::AllKeyCodes().size() + MouseMap.size() +
                                                1)) {}

void InputDispatcher::Register() {
    engine::Registry::Register<InputDispatcher>("InputDispatcher");
}

std::span<const engine::KeyCode> InputDispatcher::Keys() {
    return engine::AllKeyCodes();
}

void InputDispatcher::Update() {
    Poll();
}

// Overwrites the queue in place: a span taken from it must not be kept past the next call.
void InputDispatcher::Poll() {
    InputEventQueue& q = *_events;
    q.Clear();
    const engine::InputState& input = Input::state();
    for (const engine::KeyCode key : Keys()) {
        if (input.GetKeyDown(key)) q.Enqueue(KeyInputEvent(EventType::KeyDown, key));
        if (input.GetKey(key)) q.Enqueue(KeyInputEvent(EventType::KeyPressed, key));
        if (input.GetKeyUp(key)) q.Enqueue(KeyInputEvent(EventType::KeyUp, key));
    }
    // Read once, so all mouse events of a frame carry the same point.
    const engine::Vector2 mouse = input.mousePosition().xy();
    for (const auto& [type, query] : MouseMap)
        if (query()) q.Enqueue(MouseInputEvent(type, mouse));
    q.Enqueue(MouseInputEvent(EventType::MousePositionUpdate, mouse));
}

}  // namespace BrimoLib::InputTools
