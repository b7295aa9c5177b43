#include "engine/input/PlayerInput.h"

namespace engine {

void PlayerInput::Awake() {
    actions();
}

InputActionSet& PlayerInput::actions() {
    if (!_built) {
        _set = Actions.empty() ? InputActionSet::TouchDefaults() : InputActionSet(Actions);
        _built = true;
    }
    return _set;
}

}  // namespace engine
