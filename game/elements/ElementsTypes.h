#pragma once

namespace Skivra {

// Registers the damageable elements, health bars and the pool's enumeration, and lets pooled
// sounds go back to the pool.
void RegisterElementsTypes();

}  // namespace Skivra
