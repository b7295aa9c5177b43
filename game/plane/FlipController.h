#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/elements/BaseObject.h"
#include "game/foundation/DummyTimer.h"

namespace Skivra {

// Keeps a body upright whichever way it flies: every 0.25 s it looks at which way its body
// goes. The base flips the object's y scale, so a plane turned to fly left is drawn the right
// way up.
class FlipControllerBase : public BaseObject {
public:
    static constexpr float CheckInterval = 0.25f;

    void OnEnable() override;
    // isStraight: flying right (or straight up or down).
    virtual void UpdateFlip(bool isStraight);

    static void Register();

private:
    engine::Routine CheckRoutined();
};

// Lets the animator's "Straight" bool do the flip.
class AnimatedFlipController : public FlipControllerBase {
public:
    void Awake() override;
    void UpdateFlip(bool isStraight) override;

    static void Register();

private:
    engine::Handle<engine::Animator> _animator;
};

// Shows a trail for ActiveDuration seconds after each change of direction.
class TrailFlipController : public FlipControllerBase {
public:
    engine::Handle<engine::ParticleSystem> Particles;
    float ActiveDuration = 2;

    void UpdateFlip(bool isStraight) override;
    void OnDestroy() override;

    static void Register();

private:
    std::shared_ptr<DummyTimer> _timer;
    bool _isStraight = true;
};

}  // namespace Skivra
