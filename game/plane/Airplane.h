#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Signal.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/GameEnums.h"

namespace Skivra {

class Accelerator;
class BombLash;
class Gun;

// The player's plane: its upgrades and the difficulty make its armour, boost fuel, top speed,
// turn rate and weapon strength; every physics step it flies along its nose at a speed the
// boost raises from cruise towards top speed; it turns towards the point the controls give,
// fires, bombs, is repaired and refuelled from the player's stock, and dies in a blast that
// leaves a wreck and ends the level.
class Airplane : public PlayableElement {
public:
    PlaneType Type = PlaneType::Plane1;
    // Turn-rate factor: the nose turns this x the physics step of the remaining angle per call.
    float RotateSpeed = 10;
    // World y above which the plane may not rise.
    float MaxHeight = 0;
    float MaxSpeed = 0;
    float BaseSpeed = 0;
    float MaxFuel = 10;
    // Fuel burnt per second of boost.
    float FuelConsumption = 1;
    const engine::Template* SmokeTrailPrefab = nullptr;
    // Has effect only while the developer mode is on.
    bool IsImmortal = false;
    engine::LayerMask ExplosionHitMask;
    float ExplosionRadius = 1;
    engine::Handle<Gun> RocketGun;
    engine::Handle<Gun> MachineGun;
    engine::Handle<Skivra::BombLash> BombLash;
    float DamageShakeThreshold = 1;
    float DamageShakeMagnitudeScale = 0.05f;
    float DamageShakeDuration = 1;
    float DamageShakeMaxMagnitude = 0.1f;
    // The new fuel whenever it is written.
    engine::Signal<float> OnFuelChangedSignal;
    float Speed = 0;

    // --- what the controls call ---
    // Turns the nose one step towards a world point (every frame). Past one of the level's
    // ends the plane turns back by itself and this waits until it is inside again.
    void LookAt(engine::Vector2 worldPos);
    void Fire(ShootMode mode);
    void StopFire(ShootMode mode);
    // A direct drop of one kind.
    void DropBomb(BombType bombType);
    // Off always works; on only while there is fuel.
    void SetAccelerationActive(bool isActive);
    bool IsAccelerationActive() const;
    // One item from the stock: a full tank, or full armour.
    void UseFuelRestoration();
    void UseRepair();
    // The level's ends in world x. Past one the plane turns back by itself, over the top, and
    // it never gets further than TurnRoom beyond it. Open on both sides until a level sets them.
    void SetLevelEnds(float left, float right);
    static constexpr float TurnRoom = 4;
    bool IsPastAnEnd() const;
    // Without spending an item.
    void Repair();
    void RestoreFuel();
    // The armour for a difficulty's factor; never raised above the health the plane has.
    void ApplyDifficulty(float scale);
    void Mute();
    void Unmute();

    // The value of one plane property at an upgrade level (-1: the selected plane's level).
    // Works on a template that was never initialised: it reads only the template's values.
    float PropertyToValue(PlaneProperty prop, int upgradeLevel) const;

    float Fuel() const { return _fuel; }
    void SetFuel(float fuel);
    bool HasFuel() const { return _fuel > 0; }
    float BonusSpeed() const { return Speed - BaseSpeed; }
    float SpeedProgress() const { return MaxSpeed > 0 ? Speed / MaxSpeed : 0.0f; }
    // 0 at cruise speed, 1 at top speed; 0 when the two are the same.
    float AccelerationProgress() const;
    float NormalMaxHealth() const { return _normalMaxHealth; }
    Accelerator* GetAccelerator() const { return _accelerator.get(); }
    engine::ParticleSystem* SmokeTrail() const { return _smokeTrail.get(); }

    // --- the playable element ---
    bool IsAlive() const override;
    void Initialize() override;
    using PlayableElement::Hit;
    void Hit(float dmg) override;
    using PlayableElement::Kill;
    void Kill() override;
    using PlayableElement::SpawnMockup;
    Mockup* SpawnMockup() override;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register();

private:
    // The designers' values, taken once, so a plane enabled again does not add its upgrades
    // and difficulty a second time.
    struct BaseValues {
        float maxHealth = 0, maxFuel = 0, maxSpeed = 0, rotateSpeed = 0;
        float gunDamage = 0, rocketDamage = 0;
        float bombDamage = 1, bombCooldown = 2;
        bool hasRocketGun = false, hasBombLash = false;
    };
    BaseValues Bases() const;
    // The machine gun or the rocket gun; none for the bombs or a plane without rockets.
    Gun* GunFor(ShootMode mode) const;
    Skivra::BombLash* FindBombLash() const;
    void Steer(engine::Vector2 worldPos);
    void TurnBack();

    engine::Handle<Accelerator> _accelerator;
    engine::Handle<engine::ParticleSystem> _smokeTrail;
    float _fuel = 0;
    engine::Handle<engine::Transform> _musicPlayer;
    float _normalMaxHealth = 0;
    BaseValues _bases;
    bool _basesTaken = false;
    float _leftEnd = -engine::Mathf::Infinity;
    float _rightEnd = engine::Mathf::Infinity;
};

}  // namespace Skivra
