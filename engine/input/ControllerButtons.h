#pragma once

#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

// The controller button (0 … 19) a generic or per-controller code stands for; -1 for any
// other code.
int ControllerButtonOf(KeyCode code);
// The controller slot (0 … 7) of a per-controller code; -1 for a generic or any other code.
int ControllerSlotOf(KeyCode code);
// What the pad's face calls button b: "A", "B", "X", "Y", "LB", "RB", "Back", "Start",
// "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "Guide"; an empty
// text past these.
std::string_view ControllerButtonName(int button);

}  // namespace engine
