#pragma once

namespace Skivra {

// Registers the element family's components (BaseObject and its kin, the damageable
// elements and health bars) and the pool's with the engine's registry, so templates and
// scenes can use them, and lets pooled sounds go back to the pool. Safe to call more than
// once.
void RegisterElementsTypes();

}  // namespace Skivra
