#pragma once

namespace Skivra {

// Registers the games-service components with the engine's registry. Safe to call more than
// once.
void RegisterDataTypes();

}  // namespace Skivra
