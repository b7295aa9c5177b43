/*
 * Splits controller key codes into button and slot by arithmetic: the per-controller codes lie
 * slot after slot, kControllerButtons apiece, from JoystickButton(0, 0) up to kKeyCodeLimit.
 */
#include "engine/input/ControllerButtons.h"

#include <iterator>

namespace engine {

int ControllerButtonOf(KeyCode code) {
    const int v = static_cast<int>(code);
    const int generic = static_cast<int>(JoystickButton(0));
    const int first = static_cast<int>(JoystickButton(0, 0));
    if (v >= generic && v < generic + kControllerButtons) return v - generic;
    // With 20 buttons to a slot, the code 25 past the first is button 5 here and slot 1 in
    // ControllerSlotOf.
    if (v >= first && v < kKeyCodeLimit) return (v - first) % kControllerButtons;
    return -1;
}

int ControllerSlotOf(KeyCode code) {
    const int v = static_cast<int>(code);
    const int first = static_cast<int>(JoystickButton(0, 0));
    return v >= first && v < kKeyCodeLimit ? (v - first) / kControllerButtons : -1;
}

std::string_view ControllerButtonName(int button) {
    static constexpr std::string_view kNames[] = {
        "A",         "B",          "X",      "Y",        "LB",       "RB",        "Back", "Start",
        "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "Guide"};
    // Buttons 15 to 19 are valid but have no name.
    return button >= 0 && button < static_cast<int>(std::size(kNames))
               ? kNames[static_cast<std::size_t>(button)]
               : std::string_view{};
}

}  // namespace engine
