/*
 * Flies the player's plane, from its upgraded values to its death. Awake records the unmodified
 * values, and Initialize derives health, fuel, speed and weapon damage from them, the saved
 * upgrades and the difficulty. After that FixedUpdate sets speed and velocity, while Update keeps
 * the plane inside the level and burns boost fuel. Weapon and consumable calls are ignored once
 * the plane is down, and Kill swaps it for an explosion and a wreck before telling listeners.
 */
#include "game/plane/Airplane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/audio/SoundPlayer.h"
#include "game/data/GameSettings.h"
#include "game/data/SaveData.h"
#include "game/data/UserSettings.h"
#include "game/elements/LevelHooks.h"
#include "game/elements/Mockup.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SignalProvider.h"
#include "game/foundation/Utils.h"
#include "game/plane/Accelerator.h"
#include "game/plane/BombLash.h"
#include "game/plane/SkinHelper.h"
#include "game/weapons/Gun.h"
#include "game/weapons/MakeExplosion.h"

namespace Skivra {

namespace {

DifficultyLevel CurrentDifficulty() {
    return UserSettings::Instance().Difficulty;
}

}  // namespace

// --- values ----------------------------------------------------------------------------------

Skivra::BombLash* Airplane::FindBombLash() const {
    // The assigned field wins; the children are searched only when it is empty. The type is
    // written with its namespace because the member of the same name hides it.
    if (Skivra::BombLash* bay = BombLash.get()) return bay;
    return GetComponentInChildren<Skivra::BombLash>(true);
}

Airplane::BaseValues Airplane::Bases() const {
    // Initialize overwrites MaxHealth, the gun damage and the rest with upgraded values, so from
    // Awake on the snapshot is used. Otherwise upgrades would compound: at a health scale of 0.1,
    // level 3 turns 100 into 130, and a second Initialize would make it 169. Before Awake the
    // fields are still untouched and are read directly.
    if (_basesTaken) return _bases;
    BaseValues b;
    b.maxHealth = MaxHealth;
    b.maxFuel = MaxFuel;
    b.maxSpeed = MaxSpeed;
    b.rotateSpeed = RotateSpeed;
    if (const Gun* gun = MachineGun.get()) b.gunDamage = gun->ProjecData.Damage;
    if (const Gun* rockets = RocketGun.get()) {
        b.hasRocketGun = true;
        b.rocketDamage = rockets->ProjecData.Damage;
    }
    if (const Skivra::BombLash* bay = FindBombLash()) {
        b.hasBombLash = true;
        b.bombDamage = bay->DamageModificator;
        b.bombCooldown = bay->BombCooldown;
    }
    return b;
}

float Airplane::PropertyToValue(PlaneProperty prop, int upgradeLevel) const {
    // Level -1 stands for the saved upgrade of the selected plane, or 0 when there is no such
    // data. Other levels are used as given.
    if (upgradeLevel == -1) {
        const PlaneData* data = SaveData::Instance().GetSelectedPlaneData();
        upgradeLevel = data ? data->GetUpgradeValue(prop) : 0;
    }
    const float L = static_cast<float>(upgradeLevel);
    const BaseValues b = Bases();
    const float s = GameSettings::GetPlayerDamageScale(CurrentDifficulty());
    switch (prop) {
        case PlaneProperty::Armor:
            // Armor and fuel grow by a share of their own base, whereas speed and maneuverability
            // below gain a fixed amount per level.
            return b.maxHealth + L * GameSettings::HealthPropertyValueScale * b.maxHealth;
        case PlaneProperty::Fuel:
            return b.maxFuel + L * GameSettings::FuelPropertyValueScale * b.maxFuel;
        case PlaneProperty::Speed:
            return b.maxSpeed + L * GameSettings::SpeedPropertyValueScale;
        case PlaneProperty::Maneuverability:
            return b.rotateSpeed + L * GameSettings::ManeuverabilityScale;
        case PlaneProperty::BombDamage:
            return b.hasBombLash ? b.bombDamage + L * GameSettings::BombDamageScale : 0;
        case PlaneProperty::BombAttackSpeed:
            // Here an upgrade lowers the value, since a shorter cooldown means faster bombing.
            // Without a bomb bay the result is 0.
            return b.hasBombLash ? b.bombCooldown - L * GameSettings::BombAttackSpeedScale : 0;
        case PlaneProperty::MachinegunDamage:
            // Difficulty scales the base damage but not the upgrade: with s 0.5, base 10, level 2
            // and a step of 3 the result is 5 + 6 = 11. Rockets follow the same rule.
            return s * b.gunDamage + L * GameSettings::MachinegunDamageScale;
        case PlaneProperty::RocketDamage:
            return b.hasRocketGun ? s * b.rocketDamage + L * GameSettings::RocketDamageScale : 0;
    }
    return 0;
}

float Airplane::AccelerationProgress() const {
    const float range = MaxSpeed - BaseSpeed;
    // With BaseSpeed 5 and MaxSpeed 15, a Speed of 10 gives 0.5. The range test avoids dividing by
    // zero when the two speeds are equal.
    return range > 0 ? (Speed - BaseSpeed) / range : 0.0f;
}

// --- life ------------------------------------------------------------------------------------

void Airplane::Awake() {
    PlayableElement::Awake();
    // Bases must run while _basesTaken is still false, or it would hand back the unfilled
    // snapshot.
    _bases = Bases();
    _basesTaken = true;
}

void Airplane::Initialize() {
    PlayableElement::Initialize();

    Skivra::BombLash* bay = FindBombLash();
    // The bay found is stored because Fire, StopFire and DropBomb look only at the field.
    BombLash = bay;
    if (bay) bay->Initialize(CachedRigidbody());

    const float armor = PropertyToValue(PlaneProperty::Armor, -1);
    // The armor value without the difficulty bonus is kept for ApplyDifficulty. With armor 120 and
    // a factor of 1.5, MaxHealth becomes 180 while this stays 120.
    _normalMaxHealth = armor;
    Health = armor;
    MaxHealth = armor;
    const float factor = GameSettings::GetAirplaneHpBonus(CurrentDifficulty());
    MaxHealth = factor * armor;
    SetHealth(factor * armor);

    MaxFuel = PropertyToValue(PlaneProperty::Fuel, -1);
    // SetFuel clamps to MaxFuel, so the new tank size has to be set first.
    SetFuel(MaxFuel);
    MaxSpeed = PropertyToValue(PlaneProperty::Speed, -1);
    RotateSpeed = PropertyToValue(PlaneProperty::Maneuverability, -1);
    if (Gun* gun = MachineGun.get())
        gun->ProjecData.Damage = PropertyToValue(PlaneProperty::MachinegunDamage, -1);
    if (bay) {
        const float damage = PropertyToValue(PlaneProperty::BombDamage, -1);
        const float cooldown = PropertyToValue(PlaneProperty::BombAttackSpeed, -1);
        bay->SetModifications(damage, cooldown);
    }
    if (Gun* rockets = RocketGun.get())
        rockets->ProjecData.Damage = PropertyToValue(PlaneProperty::RocketDamage, -1);

    _accelerator = GetComponent<Accelerator>();
    if (Accelerator* boost = _accelerator.get()) {
        // The curve's height is MaxSpeed, so this must follow the speed upgrade above. It is
        // rebuilt on each Initialize, while the engine sound is made just once.
        boost->AccelerationCurve =
            engine::AnimationCurve::EaseInOut(0, 0, boost->CurveDuration, MaxSpeed);
        boost->CreateEngineSound();
    }

    // Made once: a plane enabled again keeps the trail it has.
    if (!_smokeTrail && SmokeTrailPrefab) {
        engine::GameObject* trail = engine::Instantiate(*SmokeTrailPrefab, &transform());
        trail->transform().SetPosition(transform().position());
        _smokeTrail = trail->GetComponent<engine::ParticleSystem>();
    }
    // The plane starts at full health, so no smoke shows until Hit finds it badly damaged.
    if (_smokeTrail) _smokeTrail->Stop();

    engine::GameObject* music = engine::FindWithTag(Constants::MusicPlayerTag);
    _musicPlayer = music ? &music->transform() : nullptr;

    if (LevelHooks::GetDebugMode()) IsImmortal = true;
}

bool Airplane::IsAlive() const {
    // In debug mode an immortal plane counts as alive even at zero health, which matches the early
    // return in Kill.
    return Health > 0 || (LevelHooks::GetDebugMode() && IsImmortal);
}

// --- flight ----------------------------------------------------------------------------------

void Airplane::FixedUpdate() {
    // Step also runs while the boost is off, because that is when its progress winds back and the
    // plane slows down gradually.
    const float bonus = _accelerator ? _accelerator->Step(engine::Time::fixedDeltaTime()) : 0.0f;
    // The bonus can rise to MaxSpeed by itself, so the sum is capped: with BaseSpeed 5 and
    // MaxSpeed 15 the plane is at full speed once the bonus reaches 10. Should BaseSpeed exceed
    // MaxSpeed, BaseSpeed wins.
    Speed = std::max(BaseSpeed, std::min(BaseSpeed + bonus, MaxSpeed));
    if (engine::Rigidbody2D* body = CachedRigidbody()) {
        const engine::Vector3 nose = transform().right();
        // Velocity is replaced on each step, so the plane flies where its nose points and outside
        // forces do not build up.
        body->SetVelocity(engine::Vector2(nose.x, nose.y) * Speed);
    }
}

void Airplane::Update() {
    const engine::Vector3 p = transform().position();
    if (p.y >= MaxHeight) transform().SetPosition({p.x, MaxHeight, p.z});
    // The plane may stray past an end by TurnRoom, which gives it space to turn. With a right end
    // of 100 and a TurnRoom of 10, an x of 115 is put back to 110.
    const float x = std::clamp(p.x, _leftEnd - TurnRoom, _rightEnd + TurnRoom);
    // p was read before the height cap, so its y is limited again here; writing p.y as it is would
    // undo the cap.
    if (x != p.x) transform().SetPosition({x, std::min(p.y, MaxHeight), p.z});
    if (IsPastAnEnd()) TurnBack();

    if (IsAccelerationActive()) {
        // Fuel burns on game time, so a pause costs none.
        SetFuel(_fuel - engine::Time::deltaTime() * FuelConsumption);
        // SetFuel stops at 0, and an empty tank ends the boost in the same frame.
        if (!(_fuel > 0)) SetAccelerationActive(false);
    }

    if (engine::Transform* music = _musicPlayer.get()) music->SetPosition(transform().position());
}

void Airplane::LookAt(engine::Vector2 worldPos) {
    // Past an end the caller's aim is ignored, so that it cannot work against TurnBack.
    if (!IsPastAnEnd()) Steer(worldPos);
}

void Airplane::Steer(engine::Vector2 worldPos) {
    engine::Rigidbody2D* body = CachedRigidbody();
    if (!body) return;
    const float angle = Utils::GetLookRotation(transform(), worldPos, RotateSpeed, 0, true);
    // The angle is wrapped into one turn, so -30 becomes 330.
    body->MoveRotation(engine::Mathf::Repeat(angle, 360));
}

void Airplane::SetLevelEnds(float left, float right) {
    // The ends may come in either order. Sorting them keeps the lower bound of the clamp in Update
    // from exceeding the upper one, which std::clamp requires.
    _leftEnd = std::min(left, right);
    _rightEnd = std::max(left, right);
}

bool Airplane::IsPastAnEnd() const {
    const float x = transform().position().x;
    // A plane exactly on an end is still inside.
    return x < _leftEnd || x > _rightEnd;
}

// While the nose still points out of the level it aims a quarter turn further round through
// the top, so a plane heading out level or diving pulls up rather than down into the ground;
// once it points up or back it aims straight back in.
void Airplane::TurnBack() {
    const engine::Vector3 p = transform().position();
    const engine::Vector3 nose = transform().right();
    // This is the outward direction: 1 past the right end and -1 past the left. The caller has
    // checked that the plane is past one of them.
    const float out = p.x > _rightEnd ? 1.0f : -1.0f;
    // Past the right end, a level nose (1, 0) gives the aim (0, 1), straight up, and a dive (0.6,
    // -0.8) gives (0.8, 0.6). Once the nose has no outward part the aim is (-1, 0), back into the
    // level. The left end mirrors this.
    const engine::Vector2 aim =
        nose.x * out > 0 ? engine::Vector2{-nose.y * out, nose.x * out} : engine::Vector2{-out, 0};
    // Steer wants a point in the world, so the direction is laid off ten units from the plane.
    Steer(engine::Vector2{p.x, p.y} + aim * 10.0f);
}

void Airplane::SetAccelerationActive(bool isActive) {
    Accelerator* boost = _accelerator.get();
    if (!boost) return;
    // Switching off works at any fuel level; switching on needs some fuel left.
    if (!isActive)
        boost->IsActive = false;
    else if (_fuel > 0)
        boost->IsActive = true;
}

bool Airplane::IsAccelerationActive() const {
    return _accelerator && _accelerator->IsActive;
}

void Airplane::SetFuel(float fuel) {
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs ordered
    // bounds. Listeners get the clamped amount, even when it has not changed.
    _fuel = std::clamp(fuel, 0.0f, std::max(MaxFuel, 0.0f));
    OnFuelChangedSignal.Dispatch(_fuel);
}

// --- weapons ---------------------------------------------------------------------------------

Gun* Airplane::GunFor(ShootMode mode) const {
    if (mode == ShootMode::Gun) return MachineGun.get();
    if (mode == ShootMode::Rocket) return RocketGun.get();
    // Bombs have no gun, so Fire and StopFire handle that mode through the bay.
    return nullptr;
}

void Airplane::Fire(ShootMode mode) {
    if (!IsAlive()) return;
    if (Gun* gun = GunFor(mode)) gun->Fire();
    if (Skivra::BombLash* bay = BombLash.get(); bay && mode == ShootMode::Bomb) bay->DropBombAuto();
}

void Airplane::StopFire(ShootMode mode) {
    if (!IsAlive()) return;
    if (Gun* gun = GunFor(mode)) gun->HoldFire();
    if (Skivra::BombLash* bay = BombLash.get(); bay && mode == ShootMode::Bomb) bay->Hold();
}

void Airplane::DropBomb(BombType bombType) {
    if (!IsAlive()) return;
    if (Skivra::BombLash* bay = BombLash.get()) bay->DropBomb(bombType);
}

// --- consumables -----------------------------------------------------------------------------

void Airplane::UseFuelRestoration() {
    // Nothing is spent on a plane that is down (the level-end delay still runs the controls).
    if (!IsAlive() || !gameObject().activeInHierarchy()) return;
    // The full-tank test comes before UseFuel, so a full plane does not use up an item.
    if (_fuel >= MaxFuel) return;
    if (!SaveData::Instance().UseFuel()) return;
    SoundPlayer::PlayFuelSound();
    RestoreFuel();
}

void Airplane::UseRepair() {
    if (!IsAlive() || !gameObject().activeInHierarchy()) return;
    // As with fuel, an undamaged plane keeps its item.
    if (Health >= MaxHealth) return;
    if (!SaveData::Instance().UseRepair()) return;
    SoundPlayer::PlayRepairSound();
    Repair();
}

void Airplane::Repair() {
    // This fills up to the current, difficulty-scaled maximum. No item is taken here; UseRepair
    // does that before calling.
    Health = MaxHealth;
    OnHealthChangedSignal.Dispatch(Health);
    if (_smokeTrail) _smokeTrail->Stop();
}

void Airplane::RestoreFuel() {
    SetFuel(MaxFuel);
}

void Airplane::ApplyDifficulty(float scale) {
    // Scaling starts from the stored normal value, so repeated calls do not compound. With a
    // normal maximum of 100 and Health 80, scale 0.5 lowers both to 50, while scale 2 raises the
    // maximum to 200 and leaves Health at 80.
    MaxHealth = _normalMaxHealth * scale;
    SetHealth(std::min(Health, MaxHealth));
}

void Airplane::Mute() {
    // There may be no accelerator, or one without a sound; then nothing happens.
    if (engine::AudioSource* sound = _accelerator ? _accelerator->EngineSound() : nullptr)
        sound->Pause();
}

void Airplane::Unmute() {
    if (engine::AudioSource* sound = _accelerator ? _accelerator->EngineSound() : nullptr)
        sound->UnPause();
}

// --- damage and death ------------------------------------------------------------------------

void Airplane::Hit(float dmg) {
    // The base class goes first, so the health signal and the smoke test below see Health after
    // the hit.
    PlayableElement::Hit(dmg);
    SoundPlayer::PlayAirplaneDamageSound();
    OnHealthChangedSignal.Dispatch(Health);
    // Light hits do not shake the interface. Above the threshold the strength follows the damage
    // up to a cap: with a scale of 0.01 and a cap of 0.5, damage 30 gives 0.3 and damage 80 gives
    // 0.5.
    if (dmg >= DamageShakeThreshold)
        SignalProvider::ShakeUISignal.Dispatch(
            std::min(DamageShakeMagnitudeScale * dmg, DamageShakeMaxMagnitude),
            DamageShakeDuration);
    // Smoke needs less than half health: with a maximum of 100, exactly 50 does not start it.
    if (Health < 0.5f * MaxHealth && _smokeTrail) _smokeTrail->Play();
}

void Airplane::OnTriggerEnter2D(engine::Collider2D& other) {
    // Touching the ground goes through Hit rather than straight to Kill, so the sound, the health
    // signal and the shake run as for other damage.
    if (other.CompareTag(Constants::GroundTag)) Hit(100000);
}

void Airplane::Kill() {
    if (LevelHooks::GetDebugMode() && IsImmortal) return;
    // Two lethal hits in one step end the plane once.
    if (_isKilled) return;
    // Health and the flag are set before the explosion, so a hit coming back from it finds the
    // plane already dead.
    Health = 0;
    _isKilled = true;
    ProjectUtils::MakeExplosion(Position2D(), ExplosionRadius, ExplosionHitMask, 100, 0);
    SpawnExplosion();
    SpawnMockup();
    gameObject().SetActive(false);
    SpawnDeathSound();
    if (engine::AudioSource* sound = _accelerator ? _accelerator->EngineSound() : nullptr) {
        // The sound's own object is switched off as well as stopped, so the engine falls silent
        // with the plane.
        sound->gameObject().SetActive(false);
        sound->Stop();
    }
    // Listeners are told last, when the wreck has been made and the plane is inactive.
    OnKillSignal.Dispatch(*this);
}

Mockup* Airplane::SpawnMockup() {
    Mockup* wreck = PlayableElement::SpawnMockup();
    // A plane without a wreck is allowed, and the caller gets null.
    if (!wreck) return nullptr;
    // The plane wears the selected skin (AnimationSetuper), so its pieces do too.
    if (auto* pieces = dynamic_cast<AirplaneMockup*>(wreck))
        pieces->Paint(SkinHelper::ActiveSkinColor());
    wreck->Align(transform());
    return wreck;
}

void Airplane::Register() {
    engine::Registry::Register<Airplane>("Airplane", [](engine::Fields<Airplane>& f) {
        // The base class fields come along with Inherit. Running state such as the current fuel is
        // not registered, since Initialize sets it.
        f.Inherit<PlayableElement>();
        f.Field("Type", &Airplane::Type);
        f.Field("RotateSpeed", &Airplane::RotateSpeed);
        f.Field("MaxHeight", &Airplane::MaxHeight);
        f.Field("MaxSpeed", &Airplane::MaxSpeed);
        f.Field("BaseSpeed", &Airplane::BaseSpeed);
        f.Field("MaxFuel", &Airplane::MaxFuel);
        f.Field("FuelConsumption", &Airplane::FuelConsumption);
        f.Field("SmokeTrailPrefab", &Airplane::SmokeTrailPrefab);
        f.Field("IsImmortal", &Airplane::IsImmortal);
        f.Field("ExplosionHitMask", &Airplane::ExplosionHitMask);
        f.Field("ExplosionRadius", &Airplane::ExplosionRadius);
        f.Field("RocketGun", &Airplane::RocketGun);
        f.Field("MachineGun", &Airplane::MachineGun);
        f.Field("BombLash", &Airplane::BombLash);
        f.Field("DamageShakeThreshold", &Airplane::DamageShakeThreshold);
        f.Field("DamageShakeMagnitudeScale", &Airplane::DamageShakeMagnitudeScale);
        f.Field("DamageShakeDuration", &Airplane::DamageShakeDuration);
        f.Field("DamageShakeMaxMagnitude", &Airplane::DamageShakeMaxMagnitude);
    });
}

}  // namespace Skivra
