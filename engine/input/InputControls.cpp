/*
 * Tracks the value, pressed flag and edges of each named control as writes arrive, holding back a
 * release that comes in the same frame as its press. BeginFrame has to run before a frame's
 * writes: it ends the old edges and applies the releases held back.
 */
#include "engine/input/InputControls.h"

namespace engine {

void InputControls::Write(std::string_view path, Vector2 value) {
    auto it = _controls.find(path);
    if (it == _controls.end()) it = _controls.emplace(std::string(path), Control{}).first;
    Control& c = it->second;
    const bool pressed = value.sqrMagnitude() >= kPressPoint * kPressPoint;
    if (pressed) {
        // Pressing again in the same frame cancels the waiting release, so the control just stays
        // held.
        c.releasePending = false;
        if (!c.pressed) c.pressedThisFrame = true;
        c.pressed = true;
        c.value = value;
        return;
    }
    if (c.pressed && c.pressedThisFrame) {
        // Keep the press visible for this frame; let go at the next.
        c.releasePending = true;
        // The value keeps its pressed reading until BeginFrame, in step with the pressed flag.
        c.pendingValue = value;
        return;
    }
    if (c.pressed) c.releasedThisFrame = true;
    c.pressed = false;
    // Values under the press point are still stored: 0.3 reads as 0.3 but not as pressed.
    c.value = value;
}

const InputControls::Control* InputControls::Find(std::string_view path) const {
    const auto it = _controls.find(path);
    return it == _controls.end() ? nullptr : &it->second;
}

Vector2 InputControls::Value(std::string_view path) const {
    const Control* c = Find(path);
    return c ? c->value : Vector2();
}

bool InputControls::IsPressed(std::string_view path) const {
    const Control* c = Find(path);
    return c && c->pressed;
}

bool InputControls::WasPressedThisFrame(std::string_view path) const {
    const Control* c = Find(path);
    return c && c->pressedThisFrame;
}

bool InputControls::WasReleasedThisFrame(std::string_view path) const {
    const Control* c = Find(path);
    return c && c->releasedThisFrame;
}

void InputControls::BeginFrame() {
    for (auto& [path, c] : _controls) {
        c.pressedThisFrame = false;
        c.releasedThisFrame = false;
        // Must follow the clearing above, or the release edge raised here would be wiped at once.
        if (c.releasePending) {
            c.releasePending = false;
            c.pressed = false;
            c.releasedThisFrame = true;
            c.value = c.pendingValue;
        }
    }
}

}  // namespace engine
