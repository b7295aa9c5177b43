/*
 * Registers the do-nothing base of the health displays, without fields.
 */
#include "game/elements/HealthVisualizer.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void HealthVisualizer::Register() {
    engine::Registry::Register<HealthVisualizer>("HealthVisualizer");
}

}  // namespace Skivra
