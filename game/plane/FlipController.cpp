/*
 * Polls which way the body flies and hands the answer to UpdateFlip, which each subclass overrides
 * with its own reaction. The routine starts on enable and reports at every poll, changed or not,
 * so an override has to cope with repeated equal values.
 */
#include "game/plane/FlipController.h"

#include "engine/core/Reflection.h"
#include "game/foundation/TimerManager.h"

namespace Skivra {

void FlipControllerBase::OnEnable() {
    StartRoutine(CheckRoutined());
}

engine::Routine FlipControllerBase::CheckRoutined() {
    const engine::WaitForSeconds wait{CheckInterval};
    while (true) {
        co_await wait;
        const engine::Rigidbody2D* body = CachedRigidbody();
        // Without a body the object counts as flying right, as it does at zero horizontal speed.
        UpdateFlip(!body || body->velocity().x >= 0);
    }
}

void FlipControllerBase::UpdateFlip(bool isStraight) {
    const engine::Vector3 s = transform().localScale();
    // Sets y to exactly 1 or -1 instead of negating it, so repeated polls do not flip it back and
    // forth.
    transform().SetLocalScale({s.x, isStraight ? 1.0f : -1.0f, s.z});
}

void AnimatedFlipController::Awake() {
    _animator = GetComponent<engine::Animator>();
}

void AnimatedFlipController::UpdateFlip(bool isStraight) {
    if (_animator) _animator->SetBool("Straight", isStraight);
}

void TrailFlipController::UpdateFlip(bool isStraight) {
    // Without this check every poll would restart the timer, and a 2 s trail would never run out.
    // Since the remembered direction starts as straight, a plane that sets off to the right shows
    // no trail.
    if (isStraight == _isStraight) return;
    _isStraight = isStraight;
    if (Particles) Particles->Play();
    if (!_timer)
        _timer = TimerManager::Create(
            [this] {
                if (Particles) Particles->Stop();
            },
            ActiveDuration, false, false, true);
    _timer->Restart();
}

void TrailFlipController::OnDestroy() {
    // The callback captures this object, so the timer must not outlive it.
    if (_timer) _timer->Dispose();
    _timer.reset();
}

void FlipControllerBase::Register() {
    engine::Registry::Register<FlipControllerBase>(
        "FlipControllerBase",
        [](engine::Fields<FlipControllerBase>& f) { f.Inherit<BaseObject>(); });
}

void AnimatedFlipController::Register() {
    engine::Registry::Register<AnimatedFlipController>(
        "AnimatedFlipController",
        [](engine::Fields<AnimatedFlipController>& f) { f.Inherit<FlipControllerBase>(); });
}

void TrailFlipController::Register() {
    engine::Registry::Register<TrailFlipController>(
        "TrailFlipController", [](engine::Fields<TrailFlipController>& f) {
            f.Inherit<FlipControllerBase>();
            f.Field("Particles", &TrailFlipController::Particles);
            f.Field("ActiveDuration", &TrailFlipController::ActiveDuration);
        });
}

}  // namespace Skivra
