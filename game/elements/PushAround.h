#pragma once

#include "engine/math/Vector.h"
#include "game/elements/ElementsProcessor.h"

namespace Skivra {

// Scatters the pieces of a wreck in a fan around straight down.
class PushAround : public ElementsProcessor {
public:
    float SpreadAngle = 170;  // degrees
    float SpreadForce = 2;
    bool AutoStart = false;

    // Each piece leaves its parent and gets shiftForce plus its share of the fan as an impulse.
    void PushAll(engine::Vector2 shiftForce);

    void Start() override;

    static void Register();
};

}  // namespace Skivra
