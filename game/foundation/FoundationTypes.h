#pragma once

namespace Skivra {

// Registers the foundation's components, records and enumerations with the engine's
// registry, so templates and scenes can use them. Safe to call more than once.
void RegisterFoundationTypes();

}  // namespace Skivra
