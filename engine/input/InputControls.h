#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {

// Named virtual controls ("<OnScreen>/Stick", "<OnScreen>/Fire") that on-screen controls and
// scripts write into and input actions read. A control holds a 2D value (buttons use x: 1
// pressed, 0 released) and counts as pressed from a magnitude of 0.5. Like keys, a control
// pressed and released between two frames stays pressed for one frame.
class InputControls {
public:
    static constexpr float kPressPoint = 0.5f;

    void Write(std::string_view path, Vector2 value);
    void Write(std::string_view path, float value) { Write(path, Vector2(value, 0)); }

    // Unknown controls read as at rest.
    Vector2 Value(std::string_view path) const;
    bool IsPressed(std::string_view path) const;
    bool WasPressedThisFrame(std::string_view path) const;
    bool WasReleasedThisFrame(std::string_view path) const;

    void BeginFrame();
    void Clear() { _controls.clear(); }

private:
    struct Control {
        Vector2 value;
        bool pressed = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
        bool releasePending = false;  // released in its press frame: applied next frame
        Vector2 pendingValue;
    };
    const Control* Find(std::string_view path) const;

    std::map<std::string, Control, std::less<>> _controls;
};

}  // namespace engine
