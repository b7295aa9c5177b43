#pragma once

#include <vector>

#include "engine/core/Object.h"  // brings Component, in the order the core needs
#include "engine/input/InputAction.h"

namespace engine {

// Owns a player's input actions. A template lists them in "Actions"; with none listed the
// touch build's set is used (InputActionSet::TouchDefaults).
class PlayerInput : public Component {
public:
    std::vector<InputActionData> Actions;

    void Awake() override;

    InputActionSet& actions();

    // Registers the component with its InputActionData record and InputActionType.
    static void Register();

private:
    InputActionSet _set;
    bool _built = false;
};

}  // namespace engine
