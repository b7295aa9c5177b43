#pragma once

namespace Skivra {

// Registers the element family's components (BaseObject and its kin) and the pool's with the
// engine's registry, so templates and scenes can use them. Safe to call more than once.
void RegisterElementsTypes();

}  // namespace Skivra
