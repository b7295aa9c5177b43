#pragma once

#include "engine/input/KeyCode.h"

namespace BrimoLib::UI::Gamepad {

// The gamepad vocabulary shared by the plane's gamepad control and menu navigation: the
// axis names of the engine's axis table and the buttons by their generic codes.
struct GamepadSettings {
    // Axis readings closer to rest than this count as rest.
    static constexpr float StickThreshold = 0.1f;
    static constexpr const char* LeftStickHorizontal = "Horizontal";
    static constexpr const char* LeftStickVertical = "Vertical";
    static constexpr const char* RightStickHorizontal = "RightStickHorizontal";
    // Steers the menu cursor with the horizontal one.
    static constexpr const char* RightStickVertical = "RightStickVertical";
    static constexpr const char* LeftTrigger = "LeftTrigger";
    static constexpr const char* RightTrigger = "RightTrigger";

    static constexpr engine::KeyCode A = engine::KeyCode::JoystickButton0;
    static constexpr engine::KeyCode B = engine::KeyCode::JoystickButton1;
    static constexpr engine::KeyCode X = engine::KeyCode::JoystickButton2;
    static constexpr engine::KeyCode Y = engine::KeyCode::JoystickButton3;
    static constexpr engine::KeyCode LeftBumper = engine::KeyCode::JoystickButton4;
    static constexpr engine::KeyCode RightBumper = engine::KeyCode::JoystickButton5;
    static constexpr engine::KeyCode Start = engine::KeyCode::JoystickButton7;
};

}  // namespace BrimoLib::UI::Gamepad
