/*
 * Turns a part towards the player's plane over a given time in a routine, reports through
 * callbacks, and can swing it back afterwards. LookLerped replaces the running routine with a new
 * one, and AimRoutined then moves the local z angle frame by frame. The aiming flag and aim
 * position are valid only during the turn towards the plane. Deactivating the part stops the
 * routine and clears that state.
 */
#include "game/units/AlignOnPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/elements/PlayableElement.h"
#include "game/units/LevelLink.h"
#include "game/units/LookRotation.h"

namespace Skivra {

namespace {
constexpr float kPingPongPause = 0.5f;
}

void AlignOnPlayer::Awake() {
    InitialRotation = transform().localEulerAngles().z;
}

void AlignOnPlayer::SetActive(bool isActive) {
    UnitAspect::SetActive(isActive);
    // The part returns to its initial angle on both activation and deactivation. On deactivation
    // the routine is stopped as well, so its pending callbacks are not called.
    SetLocalAngle(InitialRotation);
    if (isActive) return;
    StopRoutine(_routine);
    _routine = {};
    _aiming = false;
    _aimPosition = engine::Vector2::zero();
}

void AlignOnPlayer::LookLerped(float duration, std::function<void()> onRotationEnd,
                               std::function<void()> onPingPongEnd, float /*scaleSign*/,
                               bool pingPong) {
    // Neither callback is called in this case, so a caller must not count on one to continue its
    // sequence.
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning("Can't run routine on inactive object " + name() + ". Aborting");
        return;
    }
    StopRoutine(_routine);
    _routine = StartRoutine(
        AimRoutined(duration, std::move(onRotationEnd), std::move(onPingPongEnd), pingPong));
}

// The callbacks are taken by value because the coroutine outlives the call: its frame owns them
// across the waits, where references could dangle.
engine::Routine AlignOnPlayer::AimRoutined(float duration, std::function<void()> onRotationEnd,
                                           std::function<void()> onPingPongEnd, bool pingPong) {
    PlayableElement* plane = PlayerPlane();
    // With no plane to aim at, both callbacks run without any turn, so the caller's sequence still
    // goes on.
    if (!plane) {
        if (onRotationEnd) onRotationEnd();
        if (onPingPongEnd) onPingPongEnd();
        co_return;
    }
    const engine::Vector3 planeAt = plane->transform().position();
    const float start = transform().localEulerAngles().z;
    const float back = AimAngle({planeAt.x, planeAt.y});

    // Towards the plane, following it while turning.
    _aiming = true;
    // Waits first, then steps: a duration of 0.5 s at frames of 0.25 s gives the fractions 0.5 and
    // 1. With a duration of 0 the loop is skipped and the part keeps its angle.
    for (float elapsed = 0; elapsed < duration;) {
        co_await engine::Wait::NextFrame();
        elapsed += engine::Time::deltaTime();
        // The target is looked up anew each frame; if the plane is gone, the aim position stays as
        // it last was.
        if (PlayableElement* target = PlayerPlane()) {
            const engine::Vector3 p = target->transform().position();
            _aimPosition = {p.x + AimOffset, p.y};
        }
        float angle = engine::Mathf::SlerpAngle(start, AimAngle(_aimPosition),
                                                duration > 0 ? elapsed / duration : 1.0f);
        if (UseAngleConstrains) angle = Constrained(angle);
        SetLocalAngle(angle);
    }
    // Cleared before the callback, so during onRotationEnd IsAiming is false and aimPosition is
    // zero.
    _aiming = false;
    _aimPosition = engine::Vector2::zero();
    if (onRotationEnd) onRotationEnd();
    if (!pingPong) co_return;

    co_await engine::Wait::Seconds(kPingPongPause);
    for (float elapsed = 0; elapsed < duration;) {
        co_await engine::Wait::NextFrame();
        elapsed += engine::Time::deltaTime();
        SetLocalAngle(
            engine::Mathf::SlerpAngle(back, start, duration > 0 ? elapsed / duration : 1.0f));
    }
    if (onPingPongEnd) onPingPongEnd();
}

float AlignOnPlayer::AimAngle(engine::Vector2 target) const {
    return LookRotation(transform(), target, AngleShift);
}

float AlignOnPlayer::Constrained(float localAngle) const {
    // With limits of 30 and 90, an angle of 120 becomes 90. MinLocalAngle must not exceed
    // MaxLocalAngle, as std::clamp requires.
    return std::clamp(engine::Mathf::NormalizeAngle(localAngle), MinLocalAngle, MaxLocalAngle);
}

void AlignOnPlayer::SetLocalAngle(float z) {
    engine::Vector3 euler = transform().localEulerAngles();
    euler.z = z;
    transform().SetLocalEulerAngles(euler);
}

void AlignOnPlayer::Register() {
    engine::Registry::Register<AlignOnPlayer>(
        "AlignOnPlayer", [](engine::Fields<AlignOnPlayer>& f) {
            f.Inherit<BaseObject>();
            f.Field("AngleShift", &AlignOnPlayer::AngleShift);
            f.Field("AimOffset", &AlignOnPlayer::AimOffset);
            f.Field("UseAngleConstrains", &AlignOnPlayer::UseAngleConstrains);
            f.Field("MinLocalAngle", &AlignOnPlayer::MinLocalAngle);
            f.Field("MaxLocalAngle", &AlignOnPlayer::MaxLocalAngle);
        });
}

}  // namespace Skivra
