#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"

namespace Skivra::ProjectUtils {

// The area blast of bombs and of the plane's death: every scene element with a collider in
// the circle on the mask's layers takes `damage` from `position` (once per collider), and
// when pushForce > 0 buildings and wrecks in it are pushed straight away from the blast for
// one physics step. The player's plane is not a scene element and is never hurt by it.
void MakeExplosion(engine::Vector2 position, float radius, engine::LayerMask mask, float damage,
                   float pushForce);

}  // namespace Skivra::ProjectUtils
