#pragma once

namespace Skivra {

// Registers the element family's components (BaseObject and its kin, the damageable
// elements, health bars, the pool's enumeration) with the engine's registry, and lets pooled
// sounds go back to the pool. Safe to call more than once.
void RegisterElementsTypes();

}  // namespace Skivra
