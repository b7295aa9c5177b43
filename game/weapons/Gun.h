#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

// What a gun fires.
struct ProjectileData {
    const engine::Template* Prefab = nullptr;
    float Damage = 0;
    float Speed = 0;  // world units per second
};

// One muzzle: where shots leave, which way, and how much they scatter.
struct GunPoint {
    engine::Handle<engine::ParticleSystem> Muzzle;  // flash at each shot, optional
    // The transform the local point and direction are relative to.
    engine::Handle<engine::Transform> TragetTransform;
    engine::Vector2 LocalSpawnPoint;
    engine::Vector2 LocalDitrection{1, 0};
    // Directions are turned by a uniform angle in [-SpreadArc, SpreadArc] x 0.5 degrees.
    float SpreadArc = 0;
    // World units of random offset of the spawn point.
    float SpawnSpread = 0;
    // A uniformly random direction instead.
    bool RandomDirection = false;

    // transf, or TragetTransform when none is given; the origin when there is neither.
    engine::Vector3 GetWorldSpawn(const engine::Transform* transf = nullptr) const;
    // The unit firing direction in the world (zero when there is no transform); with the
    // modifications it is spread or random.
    engine::Vector2 GetWorldDirection(const engine::Transform* transf,
                                      bool applyModifications) const;
    void PlayMuzzle() const;
};

// A weapon that fires projectiles from its muzzles in bursts of HolderSize shots,
// ShotRapidity apart, with Cooldown between bursts. It serves the plane's machine gun and
// rocket launcher and the enemies' guns.
class Gun : public BaseObject {
public:
    // Seconds between bursts; multiplied once at start by the level's gun factor.
    float Cooldown = 1;
    // Seconds between the shots of a burst; 0 fires the burst at once.
    float ShotRapidity = 0;
    int HolderSize = 1;
    ProjectileData ProjecData;
    std::vector<GunPoint> GunPoints;
    const engine::Template* ShootSound = nullptr;
    // Each shot from the next muzzle in turn; or, with OneByRandom, from a random one.
    bool OneByOne = false;
    bool OneByRandom = false;
    bool IsActive = false;

    void Start() override;
    void OnDestroy() override;

    virtual void Fire();
    // Stops at once, cutting a burst short.
    virtual void HoldFire();
    void MakeShot();
    // The shots this gun has made (a shot from several muzzles at once counts once).
    int ShotsFired() const { return _shotsFired; }

    static void Register();

private:
    engine::Routine FireRoutined();
    void LaunchFrom(int k);

    int _lastShooted = 0;
    int _shotsFired = 0;
    float _deactivationTime = 0;
    engine::WaitForSeconds _cooldownWait;
    engine::WaitForSeconds _shotWait;
    engine::RoutineHandle _routine;
};

// Marks a plane's machine gun.
class MachineGun : public engine::Component {
public:
    static void Register();
};

// Marks a plane's rocket launcher.
class RocketLauncher : public engine::Component {
public:
    static void Register();
};

}  // namespace Skivra
