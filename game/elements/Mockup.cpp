/*
 * Places a wreck, sends it along a spline hop and, if it is to fall out of view, disposes of it
 * when the hop ends. Initialize starts the hop, Jump builds the path and its tween, and
 * OnJumpComplete finishes. At most one path tween is held at a time, and each way out goes through
 * ReleaseTween. The plane's wreck adds a push to its pieces and a tint.
 */
#include "game/elements/Mockup.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/tween/PathProperty.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/TweenTransform.h"
#include "game/elements/PushAround.h"

namespace Skivra {

namespace {
// Zero counts as positive, so a blow with no sideways part sends the wreck to the right.
float SignOf(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
}  // namespace

void Mockup::Initialize(engine::Vector3 from, float direction) {
    transform().SetPosition(from);
    // Without a hop OnJumpComplete never runs, so with JumpDuration 0 even a FallOffScreen wreck
    // stays where it was placed.
    if (JumpDuration > 0) Jump(from, direction);
}

void Mockup::Jump(engine::Vector3 from, float direction) {
    if (LookOnDamageSource) {
        SetLookDirection(direction);
        AdaptTween(direction);
    }
    // A hop still running is killed first, or two tweens would move the same transform.
    ReleaseTween();
    PathSpline = engine::Spline(GeneratePath(from, direction));
    PathTween = engine::MakePathTween(transform(), PathSpline, JumpDuration, Ease);
    // The callback holds a handle rather than this, so it does nothing if the wreck is gone by the
    // time the tween completes.
    PathTween->OnCompleteSignal.Add([self = engine::Handle<Mockup>(this)](engine::Tween&) {
        if (Mockup* wreck = self.get()) wreck->OnJumpComplete();
    });
    engine::TweenEngine::Main().Start(PathTween);
}

// From (1, 2) with direction -0.5, JumpDistance 0.3 and JumpAmplitude 0.1, the apex is (0.85, 2.1)
// and the landing (0.7, 2). With FallOffScreen and OffscreenOffset 3 the path goes on through
// (0.55, 0.5) to (0.4, -1). The hop uses only the sign of direction, but the fall uses its size,
// so a blow from nearly straight above or below makes the wreck drop almost vertically.
std::vector<engine::Vector3> Mockup::GeneratePath(engine::Vector3 from, float direction) const {
    const float end = from.x + SignOf(direction) * JumpDistance;
    const engine::Vector3 apex{from.x + (end - from.x) / 2, from.y + JumpAmplitude, from.z};
    const engine::Vector3 landing{end, from.y, from.z};
    if (!FallOffScreen) return {from, from, apex, landing, landing};
    const float h = OffscreenOffset / 2;
    const engine::Vector3 falling{end + JumpDistance * direction, from.y - h, from.z};
    const engine::Vector3 gone{end + 2 * JumpDistance * direction, from.y - OffscreenOffset,
                               from.z};
    return {from, from, apex, landing, falling, gone, gone};
}

void Mockup::SetLookDirection(float direction) {
    engine::Vector3 scale = transform().localScale();
    // Taking the absolute value first makes the result independent of the current facing, so a
    // reused wreck is not flipped twice.
    scale.x = std::abs(scale.x) * SignOf(direction);
    transform().SetLocalScale(scale);
}

void Mockup::AdaptTween(float direction) {
    auto* tween = GetComponent<engine::TweenRotation>();
    if (!tween) return;
    tween->ResetToBeginning();
    // The tilt is opposite in sign to the direction: a to.z of 20 becomes -20 for a hop to the
    // right and 20 for one to the left, whatever sign an earlier use left.
    tween->to.z = -std::abs(tween->to.z) * SignOf(direction);
    tween->PlayForward();
}

void Mockup::OnJumpComplete() {
    ReleaseTween();
    if (FallOffScreen) Dispose();
}

void Mockup::OnDisable() {
    // A wreck taken away mid-hop (the wreck limiter, the pool) must not go on moving.
    ReleaseTween();
}

// The tween was also handed to the tween engine, so it is killed and not merely dropped. Does
// nothing when no tween is held, which lets OnDisable follow OnJumpComplete.
void Mockup::ReleaseTween() {
    if (PathTween) PathTween->Kill();
    PathTween.reset();
}

void Mockup::Align(engine::Transform& target) {
    transform().SetPosition(target.position());
    transform().SetRotationZ(target.rotationZ());
    transform().SetLocalScale(target.localScale());
}

void AirplaneMockup::Align(engine::Transform& target) {
    // Must come first: the nose direction below is read from the wreck's own transform, which has
    // the plane's rotation only after this.
    Mockup::Align(target);
    // Along the nose: a plane flying left is turned round (and flipped upright), so its nose
    // already points the way it flew.
    const engine::Vector3 nose = transform().right();
    if (auto* pieces = GetComponent<PushAround>())
        pieces->PushAll(engine::Vector2(nose.x, nose.y) * Inertia);
}

void AirplaneMockup::Paint(engine::Color skin) {
    for (const auto& piece : Painted)
        if (piece) piece->color = skin;
}

void Mockup::Register() {
    engine::Registry::Register<Mockup>("Mockup", [](engine::Fields<Mockup>& f) {
        f.Inherit<PlayableElement>();
        f.Field("JumpAmplitude", &Mockup::JumpAmplitude);
        f.Field("JumpDistance", &Mockup::JumpDistance);
        f.Field("JumpDuration", &Mockup::JumpDuration);
        f.Field("Ease", &Mockup::Ease);
        f.Field("FallOffScreen", &Mockup::FallOffScreen);
        f.Field("OffscreenOffset", &Mockup::OffscreenOffset);
        f.Field("LookOnDamageSource", &Mockup::LookOnDamageSource);
    });
}

void AirplaneMockup::Register() {
    engine::Registry::Register<AirplaneMockup>("AirplaneMockup",
                                               [](engine::Fields<AirplaneMockup>& f) {
                                                   f.Inherit<Mockup>();
                                                   f.Field("Inertia", &AirplaneMockup::Inertia);
                                                   f.Field("Painted", &AirplaneMockup::Painted);
                                               });
}

}  // namespace Skivra
