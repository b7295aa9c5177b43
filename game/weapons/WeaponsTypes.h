#pragma once

namespace Skivra {

// Registers the guns, projectiles, bombs and explosions.
void RegisterWeaponsTypes();

}  // namespace Skivra
