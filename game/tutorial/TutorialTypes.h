#pragma once

namespace Skivra {

// Registers the tutorial components with the engine's registry.
void RegisterTutorialTypes();

}  // namespace Skivra
