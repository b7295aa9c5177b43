/*
 * Builds a player's action set on first request and describes the component's data to the
 * reflection registry.
 */
#include "engine/input/PlayerInput.h"

#include "engine/core/Reflection.h"

namespace engine {

void PlayerInput::Awake() {
    actions();
}

// The set is built once, whether Awake or an earlier caller asks first; later changes to Actions
// have no effect on it.
InputActionSet& PlayerInput::actions() {
    if (!_built) {
        _set = Actions.empty() ? InputActionSet::TouchDefaults() : InputActionSet(Actions);
        _built = true;
    }
    return _set;
}

void PlayerInput::Register() {
    Registry::Enum<InputActionType>("InputActionType", {{"Button", InputActionType::Button},
                                                        {"Value", InputActionType::Value}});
    Registry::Record<InputActionData>("InputActionData", [](Fields<InputActionData>& f) {
        f.Field("Name", &InputActionData::Name);
        f.Field("Type", &InputActionData::Type);
        f.Field("Bindings", &InputActionData::Bindings);
    });
    Registry::Register<PlayerInput>(
        "PlayerInput", [](Fields<PlayerInput>& f) { f.Field("Actions", &PlayerInput::Actions); });
}

}  // namespace engine
