#pragma once

namespace engine {

// Registers the UI module's components, records and enums with the reflection registry (and
// the render and tween modules' types that widgets name). Call it once at start-up, before
// templates that hold widgets are loaded; calling it again does no harm.
void RegisterUiTypes();

}  // namespace engine
