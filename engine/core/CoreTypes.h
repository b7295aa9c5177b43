#pragma once

namespace engine {

// Registers the core module's components (the interpolator) with the reflection registry.
void RegisterCoreTypes();

}  // namespace engine
