#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/audio/SoundController.h"
#include "game/elements/PlayableElement.h"

namespace Skivra {

// A bomb: it falls with the plane's momentum, whistling, and on its first contact blows up in
// an area blast.
class Bomb : public PlayableElement {
public:
    float DestructionRadius = 1;
    engine::LayerMask HitMask;
    // Size of the explosion effect.
    float ExplosionSize = 1;
    const engine::Template* FallSoundPrefab = nullptr;
    // Blast damage before the bomb-damage upgrade and the difficulty.
    float Damage = 0;
    float PushForce = 1;
    // The bomb-damage upgrade of the plane that dropped it (fragments take their bomb's).
    float DamageModificator = 1;

    using PlayableElement::Initialize;
    using PlayableElement::Kill;
    // Placed and set falling: it never starts upwards.
    virtual void Initialize(engine::Vector3 position, engine::Vector2 velocity);
    // The blast, then the death.
    virtual void OnBombContact();
    // The whistle goes back to the pool, then the element's death.
    void Kill() override;
    // The effect sized to ExplosionSize.
    engine::GameObject* SpawnExplosion(engine::Vector3 worldPos) override;
    using PlayableElement::SpawnExplosion;

    // Damage x DamageModificator x the difficulty's damage scale.
    float BlastDamage() const;

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register();

private:
    engine::Handle<SoundController> _soundController;
};

// A bomb that opens into a fan of small bombs while it falls.
class FragmentedBomb : public Bomb {
public:
    float FragDelay = 2;
    int FragAmount = 5;
    float SpreadAngle = 170;  // degrees
    float SpreadForce = 2;
    float SpawnInterval = 0.25f;
    const engine::Template* FragmentPrfab = nullptr;

    using Bomb::Initialize;
    void Initialize(engine::Vector3 position, engine::Vector2 velocity) override;

    static void Register();

private:
    engine::Routine FragmentRoutined();
};

// A bomb that throws burning patches around where it blows up.
class NapalmBomb : public Bomb {
public:
    const engine::Template* NapalmPrefab = nullptr;
    int Amount = 0;
    float SpreadAngle = 170;
    float SpreadForce = 2;
    float FireDuration = 2;
    float FireDamage = 1;  // per second

    using Bomb::Kill;
    void Kill() override;

    static void Register();
};

// A bomb whose impact sets off a carpet of further blasts along the ground ahead.
class PremiumBomb : public Bomb {
public:
    int DuplicationAmount = 4;
    float DuplicationFrequency = 0.15f;
    float DuplicationStep = 0.3f;
    engine::LayerMask DuplicationHitMask;

    void OnBombContact() override;

    static void Register();
};

// The down vector turned counter-clockwise by -step x floor(count / 2) degrees: the first
// direction of a fan of `count` spread over `spreadAngle` degrees around straight down.
engine::Vector2 FanStart(float spreadAngle, int count);

}  // namespace Skivra
