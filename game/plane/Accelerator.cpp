/*
 * Turns boost time into a speed bonus and an engine pitch. The owner sets AccelerationCurve,
 * switches IsActive and calls Step once per physics step.
 */
#include "game/plane/Accelerator.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"

namespace Skivra {

void Accelerator::CreateEngineSound() {
    // A second call keeps the sound already made.
    if (_planeSound || !PlaneSound) return;
    engine::GameObject* go = engine::Instantiate(*PlaneSound, &transform());
    go->transform().SetLocalPosition({0, 0, 0});
    _planeSound = go->GetComponent<engine::AudioSource>();
    _pitchSampler = go->GetComponent<PitchSampler>();
    if (_pitchSampler) _pitchSampler->SetTimeDuration(CurveDuration);
}

float Accelerator::Step(float dt) {
    // Progress is in seconds and runs back as fast as it builds: with CurveDuration 4 and steps of
    // 0.02, 200 steps fill it and 200 empty it.
    _progress = std::clamp(_progress + (IsActive ? dt : -dt), 0.0f, CurveDuration);
    if (_pitchSampler) _pitchSampler->Sample(_progress);
    return AccelerationCurve.Evaluate(_progress);
}

void Accelerator::Register() {
    engine::Registry::Register<Accelerator>("Accelerator", [](engine::Fields<Accelerator>& f) {
        f.Inherit<BaseObject>();
        f.Field("PlaneSound", &Accelerator::PlaneSound);
        f.Field("CurveDuration", &Accelerator::CurveDuration);
    });
}

}  // namespace Skivra
