/*
 * Shots are timed by a coroutine and launched as pooled projectiles from one muzzle or from all of
 * them. Fire raises IsActive and starts the routine, which waits out any remaining cooldown and
 * then loops over bursts; HoldFire lowers the flag and stops it. Each shot goes through MakeShot,
 * which chooses the muzzles, and LaunchFrom, which asks the GunPoint for a spawn position and
 * direction and hands them to the projectile. The time of the last shot outlives the routine, so
 * releasing and pressing fire again does not skip the cooldown.
 */
#include "game/weapons/Gun.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Format.h"
#include "game/audio/SoundController.h"
#include "game/elements/LevelHooks.h"
#include "game/elements/PoolManager.h"
#include "game/foundation/VectorExtensions.h"
#include "game/weapons/Projectile.h"

namespace Skivra {

namespace {

// A vector too short to have a direction becomes zero, which avoids dividing by a length at or
// near 0.
engine::Vector2 Normalized(engine::Vector2 v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : engine::Vector2();
}

// Turned and mirrored with the transform (a unit facing right has a negative x scale, and
// its muzzle fires to the right with it); its length is taken off afterwards.
engine::Vector2 ToWorld(const engine::Transform& t, engine::Vector2 local) {
    const engine::Vector3 w = t.TransformVector({local.x, local.y, 0});
    return {w.x, w.y};
}

}  // namespace

engine::Vector3 GunPoint::GetWorldSpawn(const engine::Transform* transf) const {
    const engine::Transform* t = transf ? transf : TragetTransform.get();
    if (!t) return {};
    engine::Vector3 p = t->TransformPoint({LocalSpawnPoint.x, LocalSpawnPoint.y, 0});
    // The offset is added after the transform, so its radius stays in world units whatever the
    // scale of the gun: a spread of 0.5 moves the spawn point by at most 0.5.
    if (SpawnSpread > 0) {
        const engine::Vector2 r = engine::Random::insideUnitCircle() * SpawnSpread;
        p.x += r.x;
        p.y += r.y;
    }
    return p;
}

// The cases are tried in order: without modifications the plain muzzle direction is returned, then
// RandomDirection wins over SpreadArc. The spread is applied in local space, before the transform
// mirrors or turns it. With SpreadArc 20 the draw lies between -20 and 20 and is halved, so shots
// stay within 10 degrees on either side.
engine::Vector2 GunPoint::GetWorldDirection(const engine::Transform* transf,
                                            bool applyModifications) const {
    const engine::Transform* t = transf ? transf : TragetTransform.get();
    if (!t) return {};
    if (!applyModifications) return Normalized(ToWorld(*t, LocalDitrection));
    if (RandomDirection) return Normalized(engine::Random::insideUnitCircle());
    engine::Vector2 local = LocalDitrection;
    if (SpreadArc > 0)
        local = BrimoLib::Extensions::VectorExtensions::Rotate(
            local, engine::Random::Range(-SpreadArc, SpreadArc) * 0.5f);
    return Normalized(ToWorld(*t, local));
}

void GunPoint::PlayMuzzle() const {
    if (!Muzzle) return;
    // Stopped first so that each shot of a quick burst starts the flash over.
    Muzzle->Stop();
    Muzzle->Play();
}

void Gun::Start() {
    // Scaling has to come before the waits are built, because _cooldownWait is made from the
    // scaled value. FireRoutined also compares the elapsed time with this scaled Cooldown.
    Cooldown *= LevelHooks::GetFireCooldownMod();
    _cooldownWait = engine::Wait::Seconds(Cooldown);
    _shotWait = engine::Wait::Seconds(ShotRapidity);
}

void Gun::OnDestroy() {
    HoldFire();
}

// Calls made while the gun is already firing are ignored, so a caller may repeat Fire every frame
// without restarting the burst.
void Gun::Fire() {
    if (IsActive) return;
    IsActive = true;
    StopRoutine(_routine);
    if (gameObject().activeInHierarchy()) _routine = StartRoutine(FireRoutined());
}

// The flag is lowered as well as the routine stopped, because Fire refuses to start while IsActive
// is set.
void Gun::HoldFire() {
    IsActive = false;
    StopRoutine(_routine);
    _routine = {};
}

engine::Routine Gun::FireRoutined() {
    // Fire pressed again soon after the last shot waits out the rest of the cooldown.
    const float elapsed = engine::Time::timeSinceLevelLoad() - _deactivationTime;
    if (Cooldown > elapsed) {
        const float target = Cooldown - elapsed;
        float timer = 0;
        while (timer < target) {
            timer += engine::Time::deltaTime();
            co_await engine::Wait::NextFrame();
        }
    }
    // With HolderSize 3, ShotRapidity 0.1 and Cooldown 1, shots leave at about 0, 0.1 and 0.2
    // seconds. The short wait also follows the last shot, so the next burst begins at about 1.3.
    while (IsActive) {
        for (int i = 0; i < HolderSize; ++i) {
            MakeShot();
            // Stamped after each shot rather than at the end of a burst, so a burst cut short
            // still leaves the right time for the next cooldown check.
            _deactivationTime = engine::Time::timeSinceLevelLoad();
            if (!IsActive) co_return;
            // Without this wait the loop does not suspend, and the whole burst leaves in a single
            // frame.
            if (ShotRapidity > 0) co_await _shotWait;
        }
        if (IsActive) co_await _cooldownWait;
    }
}

void Gun::MakeShot() {
    if (!gameObject().activeInHierarchy()) return;
    ++_shotsFired;
    const int count = static_cast<int>(GunPoints.size());
    if (OneByOne || OneByRandom) {
        // The index advances before it is used and wraps at the end: starting from 0 with three
        // muzzles, the order is 1, 2, 0. With no muzzles it stays 0, which LaunchFrom rejects with
        // an error.
        _lastShooted = _lastShooted + 1 >= count ? 0 : _lastShooted + 1;
        if (OneByRandom) _lastShooted = engine::Random::Range(0, count);
        LaunchFrom(_lastShooted);
    } else {
        for (int k = 0; k < count; ++k) LaunchFrom(k);
    }
    if (ShootSound) {
        auto* sound = PoolManager::Get<SoundController>(ShootSound, PoolManager::Container::Sound,
                                                        true, false);
        if (sound) {
            sound->transform().SetPosition(transform().position());
            sound->Play();
        }
    }
}

void Gun::LaunchFrom(int k) {
    if (k < 0 || k >= static_cast<int>(GunPoints.size())) {
        engine::Log::Error(engine::Format("GunPoint {0} not found", k));
        return;
    }
    // The index was checked above, so the cast to an unsigned type cannot turn a negative value
    // into a huge one.
    const GunPoint& point = GunPoints[static_cast<std::size_t>(k)];
    auto* shot = PoolManager::Get<Projectile>(ProjecData.Prefab,
                                              PoolManager::Container::Projectiles, false, false);
    if (shot)
        shot->Initialize(point.GetWorldSpawn(), point.GetWorldDirection(nullptr, true),
                         ProjecData.Speed, ProjecData.Damage);
    // The flash does not depend on the pool having supplied a projectile.
    point.PlayMuzzle();
}

void Gun::Register() {
    using engine::Fields;
    engine::Registry::Record<ProjectileData>("ProjectileData", [](Fields<ProjectileData>& f) {
        f.Field("Prefab", &ProjectileData::Prefab);
        f.Field("Damage", &ProjectileData::Damage);
        f.Field("Speed", &ProjectileData::Speed);
    });
    engine::Registry::Record<GunPoint>("GunPoint", [](Fields<GunPoint>& f) {
        f.Field("Muzzle", &GunPoint::Muzzle);
        f.Field("TragetTransform", &GunPoint::TragetTransform);
        f.Field("LocalSpawnPoint", &GunPoint::LocalSpawnPoint);
        f.Field("LocalDitrection", &GunPoint::LocalDitrection);
        f.Field("SpreadArc", &GunPoint::SpreadArc);
        f.Field("SpawnSpread", &GunPoint::SpawnSpread);
        f.Field("RandomDirection", &GunPoint::RandomDirection);
    });
    engine::Registry::Register<Gun>("Gun", [](Fields<Gun>& f) {
        f.Inherit<BaseObject>();
        f.Field("Cooldown", &Gun::Cooldown);
        f.Field("ShotRapidity", &Gun::ShotRapidity);
        f.Field("HolderSize", &Gun::HolderSize);
        f.Field("ProjecData", &Gun::ProjecData);
        f.Field("GunPoints", &Gun::GunPoints);
        f.Field("ShootSound", &Gun::ShootSound);
        f.Field("OneByOne", &Gun::OneByOne);
        f.Field("OneByRandom", &Gun::OneByRandom);
    });
}

void MachineGun::Register() {
    engine::Registry::Register<MachineGun>("MachineGun");
}

void RocketLauncher::Register() {
    engine::Registry::Register<RocketLauncher>("RocketLauncher");
}

}  // namespace Skivra
