/*
 * Registers the component with its two switches as named fields. The captured position and angles
 * are left out, because Awake reads them afresh from the transform.
 */
#include "game/foundation/FixedTransform.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void FixedTransform::Register() {
    engine::Registry::Register<FixedTransform>("FixedTransform",
                                               [](engine::Fields<FixedTransform>& f) {
                                                   f.Field("Rotation", &FixedTransform::Rotation);
                                                   f.Field("Position", &FixedTransform::Position);
                                               });
}

}  // namespace Skivra
