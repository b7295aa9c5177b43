/*
 * Describes the target record's element and marker offset to the engine's registry as named
 * fields.
 */
#include "game/level/EndgameTarget.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void EndgameTarget::Register() {
    engine::Registry::Record<EndgameTarget>("EndgameTarget", [](engine::Fields<EndgameTarget>& f) {
        f.Field("Element", &EndgameTarget::Element);
        f.Field("Offset", &EndgameTarget::Offset);
    });
}

}  // namespace Skivra
