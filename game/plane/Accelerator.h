#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "game/audio/PitchSampler.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

// The plane's boost: how far into its speed curve the boost has run, and the engine sound
// whose pitch follows it.
class Accelerator : public BaseObject {
public:
    // The engine sound's template; its instance, made under this object, plays.
    const engine::Template* PlaneSound = nullptr;
    // Seconds of boost that run the whole speed curve.
    float CurveDuration = 4;
    // The speed bonus over progress, built by the plane.
    engine::AnimationCurve AccelerationCurve;
    bool IsActive = false;

    // Makes the engine sound under this object, its pitch curve spanning CurveDuration.
    void CreateEngineSound();
    // One physics step of boost (or of running back): the speed bonus at the new progress.
    float Step(float dt);

    float Progress() const { return _progress; }
    engine::AudioSource* EngineSound() const { return _planeSound.get(); }

    static void Register();

private:
    engine::Handle<engine::AudioSource> _planeSound;
    engine::Handle<PitchSampler> _pitchSampler;
    float _progress = 0;
};

}  // namespace Skivra
