#pragma once

#include "engine/core/Handle.h"
#include "game/elements/HealthVisualizer.h"

namespace Skivra {

// Smoke that rises from an element once it is damaged, in place of a bar.
class DamageSmoke : public HealthVisualizer {
public:
    engine::Handle<engine::GameObject> Particles;

    void Show() override;
    void HideImmediate() override;

    static void Register();
};

}  // namespace Skivra
