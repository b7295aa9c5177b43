/*
 * Plays position shakes in answer to global signals. A derived shaker connects to its signal in
 * Subscribe; a request reaches Shake, which calls OnShakeStarted to release whatever holds the
 * object in place, then builds a tween on the transform. A timer drives that tween, and its
 * completion calls OnShakeFinished to restore the hold.
 */
#include "game/level/ShakerBase.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/tween/ShakeProperty.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/UIAnchor.h"
#include "game/foundation/SignalProvider.h"
#include "game/foundation/TimerManager.h"
#include "game/level/CameraController.h"

namespace Skivra {

void ShakerBase::OnDestroy() {
    // The signal connection and the tween's callback both hold a raw this, so they are cut before
    // the object goes.
    Unsubscribe();
    if (_shakeTimer) _shakeTimer->Dispose();
    if (_shakeTween) _shakeTween->Kill();
}

bool ShakerBase::IsShaking() const {
    return _shakeTween && _shakeTween->running();
}

void ShakerBase::Shake(float magnitude, float duration) {
    // The check precedes OnShakeStarted, so a dropped request does not touch the camera or the
    // anchors.
    if (IsShaking()) return;
    OnShakeStarted();
    // The offset is a random point in a circle of radius magnitude: with magnitude 0.1, a draw of
    // (0.6, -0.3) gives (0.06, -0.03). Depth stays unshaken.
    const engine::Vector2 u = engine::Random::insideUnitCircle();
    _shakeTween = engine::MakeShakeTween(transform(), {u.x * magnitude, u.y * magnitude, 0},
                                         duration, true, true);
    // With the manual clock the tween moves by the Advance calls of the timer below.
    _shakeTween->SetClock(engine::TweenClock::Manual);
    _shakeTween->OnCompleteSignal.Add([this](engine::Tween& tween) { OnShakeFinished(tween); });
    engine::TweenEngine::Main().Start(_shakeTween);
    // A real-time timer moves the tween, so the shake plays on while the game is paused. Its
    // end completes the tween in case the two clocks' sums part by a rounding error.
    std::weak_ptr<engine::Tween> tween = _shakeTween;
    // A timer left from the previous shake is dropped before its pointer is replaced.
    if (_shakeTimer) _shakeTimer->Dispose();
    _shakeTimer = TimerManager::CreateAndStart(
        [tween] {
            if (auto t = tween.lock()) t->Complete();
        },
        duration, true, false, false, this);
    // The weak pointer lets a tick that finds the tween gone do nothing, and keeps the timer from
    // prolonging the tween's life.
    _shakeTimer->OnTick = [tween] {
        if (auto t = tween.lock()) t->Advance(engine::Time::unscaledDeltaTime());
    };
}

void CameraShaker::Register() {
    engine::Registry::Register<CameraShaker>("CameraShaker", [](engine::Fields<CameraShaker>& f) {
        f.Inherit<BaseObject>();
        f.Field("Magnitude", &CameraShaker::Magnitude);
        f.Field("Duration", &CameraShaker::Duration);
    });
}

void CameraShaker::Subscribe() {
    _controller = GetComponent<CameraController>();
    _shakeRequests = SignalProvider::ShakeCameraSignal.Connect([this] { Shake(); });
}

void CameraShaker::OnShakeStarted() {
    // An active controller would go on placing the camera and fight the shake.
    if (auto* controller = _controller.get()) controller->IsActive = false;
}

void CameraShaker::OnShakeFinished(engine::Tween&) {
    // A camera whose plane died meanwhile stays where it is.
    if (auto* controller = _controller.get()) controller->IsActive = controller->HasLivePlane();
}

void AnchoredShaker::Register() {
    engine::Registry::Register<AnchoredShaker>(
        "AnchoredShaker", [](engine::Fields<AnchoredShaker>& f) {
            f.Inherit<BaseObject>();
            f.Field("Anchors", &AnchoredShaker::Anchors);
            f.Field("MagnitudeScale", &AnchoredShaker::MagnitudeScale);
        });
}

void AnchoredShaker::Subscribe() {
    // The signal brings strength and length with it: magnitude 0.2 at a MagnitudeScale of 100
    // shakes by up to 20 units.
    _shakeRequests = SignalProvider::ShakeUISignal.Connect(
        [this](float magnitude, float duration) { Shake(magnitude * MagnitudeScale, duration); });
}

void AnchoredShaker::OnShakeStarted() {
    EnableAnchors(false);
}

void AnchoredShaker::OnShakeFinished(engine::Tween&) {
    EnableAnchors(true);
}

void AnchoredShaker::EnableAnchors(bool enabled) {
    // Handles that are empty or whose anchor is gone are skipped.
    for (const auto& anchor : Anchors)
        if (auto* a = anchor.get()) a->SetEnabled(enabled);
}

}  // namespace Skivra
