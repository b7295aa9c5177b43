#pragma once

#include "engine/core/Component.h"
#include "game/foundation/MenuEnums.h"

namespace BrimoLib::UI::Gamepad {

// Clicks the button on its object when its gamepad shortcut goes down, by sending the object
// the message "OnClick", as a click does; an object that takes no clicks ignores it.
class ClickOnKey : public engine::Component {
public:
    static void Register();

    GamepadShortcuts _shortcut = GamepadShortcuts::Confirm;

    void Update() override;
};

}  // namespace BrimoLib::UI::Gamepad
