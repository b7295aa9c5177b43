/*
 * Sets the pitch of the object's audio source from a curve. Awake finds the source and applies the
 * curve's value at 0, and each later Sample replaces that pitch.
 */
#include "game/audio/PitchSampler.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void PitchSampler::Awake() {
    _source = GetComponent<engine::AudioSource>();
    Sample(0);
}

void PitchSampler::Sample(float progress) {
    if (_source) _source->SetPitch(1 + Curve.Evaluate(progress));
}

void PitchSampler::SetTimeDuration(float curveDuration) {
    const int last = Curve.length() - 1;
    // An empty curve gives last = -1 and has no key to move.
    if (last < 0) return;
    engine::Keyframe key = Curve[last];
    key.time = curveDuration;
    Curve.MoveKey(last, key);
}

}  // namespace Skivra

namespace Skivra {

void PitchSampler::Register() {
    engine::Registry::Register<PitchSampler>("PitchSampler", [](engine::Fields<PitchSampler>& f) {
        f.Field("Curve", &PitchSampler::Curve);
    });
}

}  // namespace Skivra
