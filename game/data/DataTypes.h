#pragma once

namespace Skivra {

// Registers the game's enumerations (by their names, so templates and scenes can name
// values) and the games-service components with the engine's registry. Safe to call more
// than once.
void RegisterDataTypes();

}  // namespace Skivra
