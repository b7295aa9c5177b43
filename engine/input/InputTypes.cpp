/*
 * Adds the input components to the reflection registry, one static Register call per component.
 */
#include "engine/input/InputTypes.h"

#include "engine/input/OnScreenControl.h"
#include "engine/input/PlayerInput.h"

namespace engine {

void RegisterInputTypes() {
    PlayerInput::Register();
    OnScreenButton::Register();
    OnScreenStick::Register();
}

}  // namespace engine
