#pragma once

namespace Skivra {

// Registers the spawners of units and pickups, the barracks and the slave links. Safe to call
// more than once (registering again replaces the entries).
void RegisterSpawnersTypes();

}  // namespace Skivra
