/*
 * Runs the engine's registration and then each game subsystem's, in a fixed order and behind a
 * flag that lets the sequence start only once per process.
 */
#include "game/GameTypes.h"

#include "engine/host/EngineTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/data/DataTypes.h"
#include "game/elements/ElementsTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/input/InputTypes.h"
#include "game/level/LevelTypes.h"
#include "game/plane/PlaneTypes.h"
#include "game/spawners/SpawnersTypes.h"
#include "game/ui/UITypes.h"
#include "game/units/UnitsTypes.h"
#include "game/weapons/WeaponsTypes.h"

namespace Skivra {

void RegisterGameTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls rather than after them, so a nested call would return at once instead
    // of starting over.
    registered = true;
    engine::RegisterEngineTypes();
    RegisterFoundationTypes();
    RegisterDataTypes();
    RegisterAudioTypes();
    RegisterElementsTypes();
    RegisterWeaponsTypes();
    RegisterPlaneTypes();
    RegisterLevelTypes();
    RegisterUnitsTypes();
    RegisterSpawnersTypes();
    RegisterInputTypes();
    RegisterUITypes();
}

}  // namespace Skivra
