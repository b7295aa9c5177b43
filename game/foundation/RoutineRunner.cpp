/*
 * Registers the routine host by name, with no fields to set.
 */
#include "game/foundation/RoutineRunner.h"

#include "engine/core/Reflection.h"

namespace BrimoLib::Coroutines {

void RoutineRunner::Register() {
    engine::Registry::Register<RoutineRunner>("RoutineRunner");
}

}  // namespace BrimoLib::Coroutines
