#pragma once

#include "engine/core/Handle.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"
#include "game/foundation/MenuEnums.h"

namespace Skivra {

class Airplane;

// Turns the player's input into calls on the plane, once per frame of play: the nose first
// (in the listeners), then shooting, bombs, the bomb selection and the consumables. The
// bindings come from the key profile published at the moment of each look-up, so a profile
// changed in the options takes effect at once.
class InputListenerBase {
public:
    explicit InputListenerBase(Skivra::Airplane& plane);
    virtual ~InputListenerBase() = default;
    InputListenerBase(const InputListenerBase&) = delete;
    InputListenerBase& operator=(const InputListenerBase&) = delete;

    engine::Handle<Skivra::Airplane> Airplane;

    virtual void Update();
    // The fire key: both guns start on its press and hold on its release.
    virtual void HandleShooting();
    // The bomb key: pressed, the bay drops the selected bomb and again after each cooldown;
    // released, it stops.
    virtual void HandleBombs();
    virtual void HandleActiveBombSwitch() = 0;
    // Boost held, fuel and repair presses.
    virtual void HandleConsumables();

    // The next kind in stock in that direction.
    static void SwitchBomb(int direction);

protected:
    // The current profile's key of the event; None (never pressed) without a profile.
    static engine::KeyCode ProfileKey(KeyEvent ev);
    static engine::KeyCode FireGunKey() { return ProfileKey(KeyEvent::FireGuns); }
    static engine::KeyCode FireBombKey() { return ProfileKey(KeyEvent::FireBomb); }
    static engine::KeyCode SpeedBoostKey() { return ProfileKey(KeyEvent::SpeedBoost); }
    static engine::KeyCode FuelKey() { return ProfileKey(KeyEvent::Fuel); }
    static engine::KeyCode RepairsKey() { return ProfileKey(KeyEvent::Repairs); }

    // The machine gun and then the rocket gun, each if the plane is alive and has it.
    void FireGuns();
    void HoldGuns();
    // The bay's auto mode on with a drop of the selected bomb, or off (alive, with a bay).
    void StartBombing();
    void StopBombing();
    // Off always; on only while there is fuel.
    void SetBoost(bool on);
    // Turns the nose towards the plane's position plus ten times the direction.
    void LookAlong(engine::Vector2 direction);
};

}  // namespace Skivra
