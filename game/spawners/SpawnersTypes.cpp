/*
 * Gathers the separate Register functions of the spawning components into one call, which enters
 * their names and fields in the engine's registry.
 */
#include "game/spawners/SpawnersTypes.h"

#include "game/spawners/Barracks.h"
#include "game/spawners/ConsumableSpawner.h"
#include "game/spawners/SlaveSpawner.h"
#include "game/spawners/UnitSpawner.h"

namespace Skivra {

void RegisterSpawnersTypes() {
    UnitSpawner::Register();  // first: the others inherit its fields
    FlySpawner::Register();
    UnitTileSpawner::Register();
    SlaveSpawner::Register();
    SlaveController::Register();
    Barracks::Register();
    ConsumableSpawner::Register();
}

}  // namespace Skivra
