#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

// The visible blast: a particle effect (or a sprite) whose size can be set, or drawn at
// random from StartSizeRange each time it is spawned.
class Explosion : public engine::Component {
public:
    // Minimum and maximum size; a maximum of 0 or less keeps the template's size.
    engine::Vector2 StartSizeRange;

    void Awake() override;
    void OnEnable() override;
    // The particles' start size multiplier, or the object's scale when it has no particles.
    void SetSize(float size);

    static void Register();

private:
    engine::Handle<engine::ParticleSystem> _particles;
};

// A pooled marker that turns into one of several explosion effects, picked at random, on
// its first frame, and then goes back to the pool.
class ExplosionPlaceholder : public BaseObject {
public:
    std::vector<const engine::Template*> Explosions;
    // 0 keeps the effect's own size.
    float Size = 0;

    // For the next activation.
    void SetSize(float size) { Size = size; }

    void Update() override;

    static void Register();
};

}  // namespace Skivra
