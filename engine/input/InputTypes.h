#pragma once

namespace engine {

// Registers the input module's components (PlayerInput and the on-screen controls) with the
// reflection registry.
void RegisterInputTypes();

}  // namespace engine
