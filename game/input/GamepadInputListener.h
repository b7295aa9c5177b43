#pragma once

#include "engine/math/Vector.h"
#include "game/foundation/TimeThreshold.h"
#include "game/input/InputListenerBase.h"

namespace Skivra {

class CustomCursorController;

// A gamepad: the nose follows the left stick (a released stick keeps the last direction, so
// the plane goes on turning to it), the right stick switches bombs at most every half second,
// the right trigger bombs and the left trigger boosts, beside the profile's buttons.
class GamepadInputListener : public InputListenerBase {
public:
    // An analogue trigger read as a button: pressed past rest, released at rest.
    struct Trigger {
        const char* Axis;
        bool IsActive = false;

        // Reads the axis: +1 when it was just pressed, -1 when just released, else 0.
        int Edge();
    };

    // Switches the cursor off.
    GamepadInputListener(CustomCursorController* cursor, Skivra::Airplane& plane);

    void Update() override;
    void HandleBombs() override;
    void HandleActiveBombSwitch() override;
    void HandleConsumables() override;

private:
    engine::Vector2 _cachedDirection;
    Trigger _rightTrigger;
    Trigger _leftTrigger;
    BrimoLib::Containers::ScaledTimeThreshold _stickThreshold{0.5f};
};

}  // namespace Skivra
