#include "game/units/WalkerAspect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/TimerManager.h"
#include "game/units/AlignOnPlayer.h"
#include "game/units/LevelLink.h"
#include "game/units/LookRotation.h"
#include "game/units/SceneTile.h"
#include "game/units/Unit.h"
#include "game/weapons/Gun.h"

namespace Skivra {

namespace {
// The walkers' look ahead along the path when they are put on it.
constexpr float kLookBehind = 0.002f;
// The first aim cycles of a level wait up to this long, so walkers do not all fire at once.
constexpr float kStartDelay = 4;
}  // namespace

void WalkerAspect::Awake() {
    _master = GetComponent<Unit>();
    _initialPosition = transform().position();
    if (Gun* gun = ControlledGun.get()) gun->HoldFire();
    if (AutoInitialize) StartRoutine(AutoInitializeRoutined());
}

void WalkerAspect::Start() {
    _started = true;
    AlignOnPlayerInterval *= LevelAlignOnPlayerInterval();
    if (_activatedBeforeStart) {
        // The unit came into view before this start (spawned on screen): it stays active, and
        // its aim timer takes the level's interval from its next lap on.
        if (_alignTimer)
            _alignTimer->Duration =
                engine::Random::Range(0.5f * AlignOnPlayerInterval, AlignOnPlayerInterval);
        return;
    }
    SetActive(false);
}

void WalkerAspect::OnDestroy() {
    CancelDelay();
    if (_alignTimer) _alignTimer->Dispose();
    _alignTimer.reset();
}

engine::Routine WalkerAspect::AutoInitializeRoutined() {
    co_await engine::Wait::Seconds(0.2f);
    while (true) {
        if (SceneTile* tile = engine::FindObjectOfType<SceneTile>(); tile && tile->HasSpline()) {
            tile->InitializeWalker(*this);
            co_return;
        }
        co_await engine::Wait::Seconds(0.2f);
    }
}

void WalkerAspect::SetActive(bool isActive) {
    if (isActive && !_started) _activatedBeforeStart = true;
    UnitAspect::SetActive(isActive);
    if (!LookAtPlayer) return;
    if (!_alignTimer)
        _alignTimer = TimerManager::Create(
            CallbackTo(this, &WalkerAspect::AlignAndShoot),
            engine::Random::Range(0.5f * AlignOnPlayerInterval, AlignOnPlayerInterval), false, true,
            true);
    IsMoving = isActive;
    if (isActive) {
        KeepMoving();
        return;
    }
    // A unit that leaves the screen or dies inside its start-up wait must not start aiming
    // when the wait ends.
    CancelDelay();
    _alignTimer->Stop();
    SetDirection(-1);
    if (engine::Animator* animator = WalkAnimator.get(); animator && animator->isInitialized()) {
        animator->SetBool("Move", false);
        const std::vector<engine::AnimationClip*> clips = animator->animationClips();
        if (!clips.empty()) clips.front()->SampleAnimation(animator->gameObject(), 0);
    }
}

void WalkerAspect::Initialize(float posOnSpline, std::shared_ptr<const engine::Spline> spline,
                              float unitsZ) {
    Spline = std::move(spline);
    PositionOnSpline = posOnSpline;
    const float length = Spline ? Spline->length() : 0.0f;
    // A path of no length gives no speed: the walker stands where it was put.
    SplineSpeed = length > 0 ? Speed / length : 0.0f;
    engine::Vector3 p = transform().position();
    p.z = unitsZ;
    transform().SetPosition(p);
    const engine::Vector3 onPath = GetPointOnPath(PositionOnSpline);
    if (Unit* master = _master.get())
        master->SetPosition(onPath);
    else
        transform().SetPosition(onPath);
    // It paces around the place it was put on the path.
    _initialPosition = transform().position();
    if (LookOnPath) InitializeLookRotation();
}

void WalkerAspect::KeepMoving() {
    SetMoveAnimation(true);
    IsMoving = true;
    if (!enabled() || !_alignTimer) return;
    CancelDelay();
    if (engine::Time::timeSinceLevelLoad() > _alignTimer->Duration + kStartDelay) {
        _alignTimer->Restart();
        return;
    }
    _delayTimer = TimerManager::CreateAndStart(
        [self = engine::Handle<WalkerAspect>(this)] {
            WalkerAspect* walker = self.get();
            if (!walker) return;
            walker->_delayTimer.reset();
            if (walker->_alignTimer) walker->_alignTimer->Restart();
        },
        engine::Random::Range(0.0f, kStartDelay), true, false, true);
}

void WalkerAspect::CancelDelay() {
    if (_delayTimer) _delayTimer->Dispose();
    _delayTimer.reset();
}

void WalkerAspect::Update() {
    if (!IsMoving) return;
    const float d = transform().position().x - _initialPosition.x;
    if (std::abs(d) > WalkRange) SetDirection(d <= 0 ? 1.0f : -1.0f);
    MoveOnSpline(SplineSpeed * engine::Time::deltaTime());
}

void WalkerAspect::MoveOnSpline(float delta) {
    if (!Spline || Spline->empty()) return;
    PositionOnSpline = std::clamp(PositionOnSpline + delta, 0.0f, 1.0f);
    // At an end of the path the walker turns round instead of pressing against the end.
    if (PositionOnSpline <= 0 && SplineSpeed < 0) SetDirection(1);
    if (PositionOnSpline >= 1 && SplineSpeed > 0) SetDirection(-1);
    const engine::Vector3 p = GetPointOnPath(PositionOnSpline);
    if (LookOnPath) AlignLookRotation(p);
    if (Unit* master = _master.get())
        master->SetPosition(p);
    else
        transform().SetPosition(p);
}

void WalkerAspect::AlignAndShoot() {
    SetMoveAnimation(false);
    IsMoving = false;
    if (_alignTimer) _alignTimer->Stop();
    if (LookAtPlayer) CheckPlane();
    if (AlignOnPlayer* aimer = Aimer.get()) {
        aimer->LookLerped(AimDuration, CallbackTo(this, &WalkerAspect::MakeShot),
                          CallbackTo(this, &WalkerAspect::KeepMoving), transform().localScale().x,
                          true);
        return;
    }
    KeepMoving();
}

void WalkerAspect::CheckPlane() {
    PlayableElement* plane = PlayerPlane();
    if (!plane) return;
    SetDirection(plane->transform().position().x - transform().position().x >= 0 ? 1.0f : -1.0f);
}

void WalkerAspect::SetDirection(float sign) {
    SplineSpeed = std::abs(SplineSpeed) * (sign >= 0 ? 1.0f : -1.0f);
    if (LookOnPath) SetFacing(transform(), sign);
}

void WalkerAspect::MakeShot() {
    if (!enabled()) return;
    if (Gun* gun = ControlledGun.get()) gun->MakeShot();
}

engine::Vector3 WalkerAspect::GetPointOnPath(float t) const {
    engine::Vector3 p =
        Spline ? Spline->PointAt(std::clamp(t, 0.0f, 1.0f)) : transform().position();
    p.z = transform().position().z;
    return p;
}

void WalkerAspect::InitializeLookRotation() {
    AlignLookRotation(GetPointOnPath(PositionOnSpline - kLookBehind));
}

void WalkerAspect::AlignLookRotation(engine::Vector3 p) {
    const engine::Vector3 at = transform().position();
    // No direction to a point where the walker already stands (the start of the path).
    if (engine::Vector2::Distance({p.x, p.y}, {at.x, at.y}) < 1e-6f) return;
    // The hull is drawn facing left; LookRotation mirrors that for a unit facing right.
    engine::Vector3 euler = transform().localEulerAngles();
    euler.z = LookRotation(transform(), {p.x, p.y}, 180);
    transform().SetLocalEulerAngles(euler);
}

void WalkerAspect::SetMoveAnimation(bool isMoving) {
    if (engine::Animator* animator = WalkAnimator.get()) animator->SetBool("Move", isMoving);
}

void WalkerAspect::Register() {
    engine::Registry::Register<WalkerAspect>("WalkerAspect", [](engine::Fields<WalkerAspect>& f) {
        f.Inherit<BaseObject>();
        f.Field("WalkRange", &WalkerAspect::WalkRange);
        f.Field("Speed", &WalkerAspect::Speed);
        f.Field("LookAtPlayer", &WalkerAspect::LookAtPlayer);
        f.Field("ControlledGun", &WalkerAspect::ControlledGun);
        f.Field("Aimer", &WalkerAspect::Aimer);
        f.Field("AimDuration", &WalkerAspect::AimDuration);
        f.Field("AlignOnPlayerInterval", &WalkerAspect::AlignOnPlayerInterval);
        f.Field("WalkAnimator", &WalkerAspect::WalkAnimator);
        f.Field("LookOnPath", &WalkerAspect::LookOnPath);
        f.Field("AutoInitialize", &WalkerAspect::AutoInitialize);
    });
}

}  // namespace Skivra
