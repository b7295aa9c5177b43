/*
 * Eases an object's local z angle towards a target and can switch itself off after a time. Each
 * frame Aim asks the virtual GetTarget for a transform, gets the wanted angle from LookRotation
 * and covers part of the difference. Start and Activate share one timer slot, so a newly started
 * countdown replaces the one before it.
 */
#include "game/units/LookAt.h"

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/TimerManager.h"
#include "game/units/LevelLink.h"
#include "game/units/LookRotation.h"
#include "game/units/UnitAspect.h"

namespace Skivra {

void LookAt::Start() {
    if (ActiveDuration <= 0) return;
    DisposeTimer();
    _deactivationTimer = TimerManager::CreateAndStart(CallbackTo(this, &LookAt::Deactivate),
                                                      ActiveDuration, true, false, true);
}

void LookAt::Aim(float speed) {
    engine::Transform* target = GetTarget();
    if (!target) return;
    float shift = AngleShift;
    // Mirrors among the parents are already in the look rotation; another flipped object is not.
    if (engine::Transform* scaler = Scaler.get();
        scaler && !transform().IsChildOf(*scaler) && scaler->localScale().x < 0)
        shift += 180;
    const engine::Vector3 p = target->position();
    engine::Vector3 euler = transform().localEulerAngles();
    // The last argument is a share of the remaining angle, not degrees: a speed of 3 over a 0.02 s
    // frame gives 0.06, so the turn slows as it nears the target.
    euler.z = engine::Mathf::SlerpAngle(euler.z, LookRotation(transform(), {p.x, p.y}, shift),
                                        engine::Time::deltaTime() * speed);
    transform().SetLocalEulerAngles(euler);
}

void LookAt::Deactivate() {
    SetEnabled(false);
    DisposeTimer();
}

void LookAt::Activate(float duration, std::function<void()> onActivationEnd) {
    SetEnabled(true);
    DisposeTimer();
    _deactivationTimer = TimerManager::CreateAndStart(
        [self = engine::Handle<LookAt>(this), onEnd = std::move(onActivationEnd)] {
            // Deactivate has to come before onEnd: the other way round it would dispose of a timer
            // that onEnd had just started through Activate.
            if (LookAt* look = self.get()) look->Deactivate();
            if (onEnd) onEnd();
        },
        duration, true, false, true);
}

void LookAt::DisposeTimer() {
    if (_deactivationTimer) _deactivationTimer->Dispose();
    _deactivationTimer.reset();
}

engine::Transform* LookAtPlayer::GetTarget() {
    PlayableElement* plane = PlayerPlane();
    // The plane is looked up on each call, so a replaced plane is followed; with none, Aim leaves
    // the angle alone.
    return plane ? &plane->transform() : nullptr;
}

void LookAt::Register() {
    engine::Registry::Register<LookAt>("LookAt", [](engine::Fields<LookAt>& f) {
        f.Inherit<BaseObject>();
        f.Field("AngleShift", &LookAt::AngleShift);
        f.Field("RotateSpeed", &LookAt::RotateSpeed);
        f.Field("ActiveDuration", &LookAt::ActiveDuration);
        f.Field("Scaler", &LookAt::Scaler);
    });
}

void LookAtPlayer::Register() {
    engine::Registry::Register<LookAtPlayer>(
        "LookAtPlayer", [](engine::Fields<LookAtPlayer>& f) { f.Inherit<LookAt>(); });
}

}  // namespace Skivra
