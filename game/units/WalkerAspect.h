#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Spline.h"
#include "engine/math/Vector.h"
#include "engine/render/Animator.h"
#include "game/foundation/DummyTimer.h"
#include "game/units/UnitAspect.h"

namespace Skivra {

class Gun;
class AlignOnPlayer;
class Unit;

// Walks a unit back and forth along the ground path within WalkRange of where it was put, and
// every 0.5 … 1 × AlignOnPlayerInterval stops, turns to the plane, aims for AimDuration, fires
// one shot, turns back and walks on.
class WalkerAspect : public UnitAspect {
public:
    float WalkRange = 0.1f;
    float Speed = 0.1f;  // world units per second along the path
    bool LookAtPlayer = true;
    engine::Handle<Gun> ControlledGun;
    engine::Handle<AlignOnPlayer> Aimer;
    float AimDuration = 0.1f;
    float AlignOnPlayerInterval = 1;
    engine::Handle<engine::Animator> WalkAnimator;
    bool LookOnPath = false;
    bool AutoInitialize = false;

    float PositionOnSpline = 0;
    std::shared_ptr<const engine::Spline> Spline;
    float SplineSpeed = 0;  // path fraction per second, signed
    bool IsMoving = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetActive(bool isActive) override;
    virtual void Initialize(float posOnSpline, std::shared_ptr<const engine::Spline> spline,
                            float unitsZ);
    void KeepMoving();
    void AlignAndShoot();
    void CheckPlane();
    void SetDirection(float sign);
    void MakeShot();
    engine::Vector3 GetPointOnPath(float t) const;
    void InitializeLookRotation();
    void AlignLookRotation(engine::Vector3 p);

    engine::Vector3 initialPosition() const { return _initialPosition; }
    const std::shared_ptr<DummyTimer>& alignTimer() const { return _alignTimer; }
    bool HasPendingDelay() const { return static_cast<bool>(_delayTimer); }

    static void Register();

private:
    void MoveOnSpline(float delta);
    void SetMoveAnimation(bool isMoving);
    void CancelDelay();
    engine::Routine AutoInitializeRoutined();

    engine::Vector3 _initialPosition;
    engine::Handle<Unit> _master;
    std::shared_ptr<DummyTimer> _alignTimer;
    // The random wait before the first aim cycle of a level's first seconds.
    std::shared_ptr<DummyTimer> _delayTimer;
    bool _started = false;
    bool _activatedBeforeStart = false;
};

}  // namespace Skivra
