#pragma once

namespace Skivra {

// Registers the pool's and the element family's components. Safe to call more than once.
void RegisterElementsTypes();

}  // namespace Skivra
