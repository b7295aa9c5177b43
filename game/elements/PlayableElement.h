#pragma once

#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

// Something in a level that has health and dies: the player's plane, units, buildings,
// trees, pickups and wrecks. Each enabling starts a new life at full health; death disposes
// of the object (back to the pool or destroyed).
class PlayableElement : public BaseObject {
public:
    float MaxHealth = 1;
    static void Register();

    // The new health after every change through SetHealth.
    engine::Signal<float> OnHealthChangedSignal;
    // The element, once per death.
    engine::Signal<PlayableElement&> OnKillSignal;

    float Health = 0;

    float HealthProgress() const { return MaxHealth > 0 ? Health / MaxHealth : 0; }
    virtual bool IsAlive() const { return Health > 0; }

    void OnEnable() override { Initialize(); }

    // A fresh life: full health, not killed (no health signal).
    virtual void Initialize();
    virtual void Hit(float dmg, engine::Vector2 position);
    virtual void SetHealth(float health);
    virtual void Hit(float dmg) { Hit(dmg, {0, 0}); }
    // The death seen from where the damage came; a plain element dies as Kill() does.
    virtual void Kill(engine::Vector2 damageFrom);
    virtual void Kill();
    virtual void Deactivate() {}
    virtual void Activate() {}

protected:
    bool _isKilled = false;
};

}  // namespace Skivra
