/*
 * Carries a tween from its first Play to completion or kill. Play runs Begin on the properties,
 * Advance adds time and applies the eased progress, and Complete applies 1, runs Finish and raises
 * the signal. A tween that is done does not start again.
 */
#include "engine/tween/Tween.h"

namespace engine {

Tween& Tween::Add(std::unique_ptr<TweenProperty> property) {
    if (property) _properties.push_back(std::move(property));
    return *this;
}

bool Tween::Valid() const {
    for (const auto& property : _properties)
        if (!property->Valid()) return false;
    return true;
}

void Tween::Play() {
    if (done()) return;
    _paused = false;
    if (_started) return;
    if (!Valid()) {
        Kill();
        return;
    }
    _started = true;
    for (auto& property : _properties) property->Begin();
}

void Tween::Pause() {
    if (!done()) _paused = true;
}

void Tween::Kill() {
    _killed = true;
}

void Tween::ApplyAll(float t) {
    const float eased = Ease::Evaluate(_ease, t);
    for (auto& property : _properties) property->Apply(eased);
}

void Tween::Advance(float dt) {
    if (!running()) return;
    if (!Valid()) {
        Kill();
        return;
    }
    // A zero or negative dt adds no time, yet the current progress is still applied. A tween of
    // zero duration completes on its first Advance.
    if (dt > 0) _elapsed += dt;
    // Steps that should add up to the whole duration may fall short by a rounding error;
    // that still counts as the end.
    if (_elapsed < _duration - 1e-5f * (_duration > 1 ? _duration : 1)) {
        ApplyAll(_elapsed / _duration);
        return;
    }
    Complete();
}

void Tween::Complete() {
    if (done()) return;
    // Begin must come before the final Apply; Play may kill the tween instead, hence the check
    // that follows.
    if (!_started) Play();
    if (_killed) return;
    if (!Valid()) {
        Kill();
        return;
    }
    _elapsed = _duration;
    ApplyAll(1);
    for (auto& property : _properties) property->Finish();
    // Set before the signal, so a listener that calls Play or Complete returns at once.
    _complete = true;
    OnCompleteSignal.Dispatch(*this);
}

}  // namespace engine
