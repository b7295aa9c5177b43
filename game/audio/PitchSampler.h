#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"

namespace Skivra {

// Drives its object's audio pitch from a curve of offsets: pitch = 1 + Curve(x), with x a
// time or a progress (the plane's boost runs its engine sound up this way).
class PitchSampler : public engine::Component {
public:
    engine::AnimationCurve Curve;

    void Awake() override;

    void Sample(float progress);
    // Moves the curve's last key to `curveDuration`, keeping its value and tangents, so the
    // curve spans 0 ... curveDuration.
    void SetTimeDuration(float curveDuration);

    static void Register();

private:
    engine::Handle<engine::AudioSource> _source;
};

}  // namespace Skivra
