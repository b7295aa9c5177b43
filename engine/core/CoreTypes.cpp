/*
 * Hands registration of the core components over to Interpolator::Register.
 */
#include "engine/core/CoreTypes.h"

#include "engine/core/Interpolation.h"

namespace engine {

void RegisterCoreTypes() {
    Interpolator::Register();
}

}  // namespace engine
