/*
 * Each frame, reads the shortcut's numeric value as an engine key code, so the enum's values must
 * be key codes, and sends one message per press.
 */
#include "game/input/ClickOnKey.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

namespace BrimoLib::UI::Gamepad {

void ClickOnKey::Register() {
    engine::Registry::Register<ClickOnKey>("ClickOnKey", [](engine::Fields<ClickOnKey>& f) {
        f.Field("_shortcut", &ClickOnKey::_shortcut);
    });
}

void ClickOnKey::Update() {
    if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(_shortcut))) SendMessage("OnClick");
}

}  // namespace BrimoLib::UI::Gamepad
