#include "engine/core/Reflection.h"
#include "engine/input/OnScreenControl.h"
#include "engine/input/PlayerInput.h"

// Kept apart from the components themselves, so using them does not pull in the registry.
namespace engine {

void RegisterInputTypes() {
    Registry::Enum<InputActionType>("InputActionType", {{"Button", InputActionType::Button},
                                                        {"Value", InputActionType::Value}});
    Registry::Record<InputActionData>("InputActionData", [](Fields<InputActionData>& f) {
        f.Field("Name", &InputActionData::Name);
        f.Field("Type", &InputActionData::Type);
        f.Field("Bindings", &InputActionData::Bindings);
    });
    Registry::Register<PlayerInput>(
        "PlayerInput", [](Fields<PlayerInput>& f) { f.Field("Actions", &PlayerInput::Actions); });
    Registry::Register<OnScreenButton>("OnScreenButton", [](Fields<OnScreenButton>& f) {
        f.Field("ControlPath", &OnScreenButton::ControlPath);
        f.Field("Pivot", &OnScreenButton::Pivot);
        f.Field("PixelsPerUnit", &OnScreenButton::PixelsPerUnit);
        f.Field("Order", &OnScreenButton::Order);
    });
    Registry::Register<OnScreenStick>("OnScreenStick", [](Fields<OnScreenStick>& f) {
        f.Field("ControlPath", &OnScreenStick::ControlPath);
        f.Field("Pivot", &OnScreenStick::Pivot);
        f.Field("PixelsPerUnit", &OnScreenStick::PixelsPerUnit);
        f.Field("Order", &OnScreenStick::Order);
        f.Field("MovementRange", &OnScreenStick::MovementRange);
    });
}

}  // namespace engine
