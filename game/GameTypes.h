#pragma once

namespace Skivra {

// Registers every type the game's templates and scenes may name: the engine's (through
// engine::RegisterEngineTypes) and then each game subsystem's. The executable, the tools and
// the tests call this one function at start-up; calls after the first do nothing.
void RegisterGameTypes();

}  // namespace Skivra
