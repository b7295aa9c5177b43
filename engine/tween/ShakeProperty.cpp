/*
 * Shakes a transform by placing it at random offsets from a stored origin. Begin has to run before
 * Apply and Finish, because both build on the origin it records; offsets are added to that origin,
 * not to the current position, so they don't pile up.
 */
#include "engine/tween/ShakeProperty.h"

#include "engine/core/Random.h"

namespace engine {

ShakeProperty::ShakeProperty(Transform& target, Vector3 amplitude, bool everyFrame, bool worldSpace,
                             Noise noise)
    : _target(&target),
      _amplitude(amplitude),
      _everyFrame(everyFrame),
      _worldSpace(worldSpace),
      _noise(noise ? std::move(noise) : Noise([] { return Random::Range(-1.0f, 1.0f); })) {}

Vector3 ShakeProperty::Current() const {
    const Transform* t = _target.get();
    if (!t) return {};
    return _worldSpace ? t->position() : t->localPosition();
}

void ShakeProperty::Put(Vector3 p) const {
    Transform* t = _target.get();
    if (!t) return;
    if (_worldSpace)
        t->SetPosition(p);
    else
        t->SetLocalPosition(p);
}

void ShakeProperty::Begin() {
    _origin = Current();
    _steps = 0;
}

void ShakeProperty::Apply(float eased) {
    // Steps 0, 2, 4 and so on move the target; the odd ones leave the last offset standing.
    if (!_everyFrame && (_steps++ % 2) != 0) return;
    // Clamped because Back eases leave [0, 1], which would push the offset beyond the amplitude or
    // flip its sign.
    const float left = 1 - (eased < 0 ? 0 : (eased > 1 ? 1 : eased));
    const Vector3 offset(_noise() * _amplitude.x, _noise() * _amplitude.y, _noise() * _amplitude.z);
    Put(_origin + offset * left);
}

void ShakeProperty::Finish() {
    Put(_origin);
}

std::shared_ptr<Tween> MakeShakeTween(Transform& target, Vector3 amplitude, float duration,
                                      bool everyFrame, bool worldSpace) {
    auto tween = std::make_shared<Tween>(duration);
    tween->Emplace<ShakeProperty>(target, amplitude, everyFrame, worldSpace);
    return tween;
}

}  // namespace engine
