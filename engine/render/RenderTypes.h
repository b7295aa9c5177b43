#pragma once

namespace engine {

// Registers the render module's components, records and enums with the reflection registry.
// The render system does it when made; tests that only load templates call it themselves.
void RegisterRenderTypes();

}  // namespace engine
