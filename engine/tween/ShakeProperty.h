#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

// Shakes a transform's position about where it stood when the tween started: each step puts it
// at a random offset of up to `amplitude` on each axis, shrinking to nothing as the tween runs
// out, and the end puts it back exactly where it started. Shaking every frame draws a new offset
// at every step; otherwise at every other step, which reads as a slower judder. World space
// shakes the world position, otherwise the local one.
class ShakeProperty : public TweenProperty {
public:
    // A source of uniform numbers in [-1, 1]; the engine's Random by default.
    using Noise = std::function<float()>;

    ShakeProperty(Transform& target, Vector3 amplitude, bool everyFrame = true,
                  bool worldSpace = true, Noise noise = {});

    void Begin() override;
    void Apply(float eased) override;
    void Finish() override;
    bool Valid() const override { return static_cast<bool>(_target); }

    Vector3 origin() const { return _origin; }
    Vector3 amplitude() const { return _amplitude; }

private:
    Vector3 Current() const;
    void Put(Vector3 p) const;

    Handle<Transform> _target;
    Vector3 _amplitude;
    bool _everyFrame;
    bool _worldSpace;
    Noise _noise;
    Vector3 _origin;
    int _steps = 0;
};

// A shake of target over duration; not yet started. Give it TweenClock::Manual to advance it
// by hand (a shake that must play while the game is paused, driven by a real-time timer).
std::shared_ptr<Tween> MakeShakeTween(Transform& target, Vector3 amplitude, float duration,
                                      bool everyFrame = true, bool worldSpace = true);

}  // namespace engine
