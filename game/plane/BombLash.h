#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Signal.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/elements/BaseObject.h"
#include "game/foundation/DummyTimer.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

// The plane's bomb bay: one bomb at a time from the player's stock, one cooldown shared by
// every kind, and in auto mode the selected bomb again at the end of each cooldown.
class BombLash : public BaseObject {
public:
    // The shortest cooldown a bay keeps, however far the upgrades take it down.
    static constexpr float MinBombCooldown = 0.1f;

    // Seconds between two drops of any kind; the plane writes its upgraded value.
    float BombCooldown = 2;
    // The bomb-damage upgrade, stamped on every bomb it drops.
    float DamageModificator = 1;
    // Cooldown progress, 0 to 1, while the cooldown runs.
    engine::Signal<float> OnBaseBombCooldownTickSignal;

    // The plane's body (for the drop velocity and heading); loads the bomb templates.
    void Initialize(engine::Rigidbody2D* body);
    void DropBomb(BombType bombType);
    // The selected bomb.
    void DropBomb();
    // Auto mode on, then the selected bomb.
    void DropBombAuto();
    // Auto mode off.
    void Hold();
    void SetAutoMode(bool on) { _autoModeOn = on; }
    bool AutoModeOn() const { return _autoModeOn; }
    bool BombReady() const { return _bombReady; }
    void SetModifications(float bombDamage, float bombASpeed);

    // The templates "Bombs/<BombType>", loaded once for the run (the resource cache keeps
    // them; a bay looks its kind up there at each drop).
    static void LoadPrefabs();
    static const engine::Template* Prefab(BombType type);

    void OnDestroy() override;

    static void Register();

private:
    void Spawn(const engine::Template& prefab);
    void StartCooldown();
    void OnCooldownEnd();

    bool _bombReady = true;
    std::shared_ptr<DummyTimer> _baseBombCooldownTimer;
    engine::Handle<engine::Rigidbody2D> _airplaneBody;
    bool _autoModeOn = false;
};

}  // namespace Skivra
