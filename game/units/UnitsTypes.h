#pragma once

namespace Skivra {

// Registers the units' behaviours, the ground path, pickups and props with the engine's
// registry. Safe to call more than once (registering again replaces the entries).
void RegisterUnitsTypes();

}  // namespace Skivra
