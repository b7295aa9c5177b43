/*
 * Starts and stops a unit's gun as the unit is switched on and off. SetActive first drops any wait
 * still pending, then holds fire, fires at once, or starts a one-shot timer that calls Fire. The
 * timer handle is set only while such a wait runs, which is what HasPendingFire reports.
 */
#include "game/units/ShooterAspect.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/foundation/TimerManager.h"
#include "game/weapons/Gun.h"

namespace Skivra {

namespace {
constexpr float kStartDelay = 4;
}

void ShooterAspect::Awake() {
    if (!TargetGun) TargetGun = GetComponentInChildren<Gun>();
}

void ShooterAspect::OnDestroy() {
    CancelDelay();
}

void ShooterAspect::SetActive(bool isActive) {
    UnitAspect::SetActive(isActive);
    // A delay still pending from an earlier activation belongs to that one.
    CancelDelay();
    if (!isActive) {
        if (Gun* gun = TargetGun.get()) gun->HoldFire();
        return;
    }
    if (engine::Time::timeSinceLevelLoad() > kStartDelay) {
        Fire();
        return;
    }
    // Switched on 1 s into the level with a draw of 2.5, the gun opens fire at 3.5 s.
    _fireDelay =
        TimerManager::CreateAndStart(CallbackTo(this, &ShooterAspect::Fire),
                                     engine::Random::Range(0.0f, kStartDelay), true, false, true);
}

void ShooterAspect::Fire() {
    // The wait is over, so the handle is cleared before the gun starts.
    _fireDelay.reset();
    if (Gun* gun = TargetGun.get()) gun->Fire();
}

void ShooterAspect::CancelDelay() {
    if (_fireDelay) _fireDelay->Dispose();
    _fireDelay.reset();
}

void ShooterAspect::Register() {
    engine::Registry::Register<ShooterAspect>("ShooterAspect",
                                              [](engine::Fields<ShooterAspect>& f) {
                                                  f.Inherit<BaseObject>();
                                                  f.Field("TargetGun", &ShooterAspect::TargetGun);
                                              });
}

}  // namespace Skivra
