#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "game/input/InputListenerBase.h"

namespace engine {
class PlayerInput;
}

namespace Skivra {

class CustomCursorController;

// The touch controls, through the player's input actions: the on-screen stick ("Move") steers
// and keeps its last direction when released; "Fire" and "SpeedBoost" are toggles that last
// after the finger lifts; "DropBomb" bombs while held; the five bomb buttons pick a kind;
// "Repair" and "Refuel" use an item.
class MobileJoyInputListener : public InputListenerBase {
public:
    // Switches the cursor off.
    MobileJoyInputListener(CustomCursorController* cursor, Skivra::Airplane& plane,
                           engine::PlayerInput& playerInput);

    void Update() override;
    void HandleShooting() override;
    void HandleBombs() override;
    void HandleActiveBombSwitch() override;
    void HandleConsumables() override;

private:
    engine::Handle<engine::PlayerInput> _playerInput;
    engine::Vector2 _cachedDirection;
    bool _bombFire = false;
    bool _speedBoost = false;
    bool _fireOn = false;
};

}  // namespace Skivra
