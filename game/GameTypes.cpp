#include "game/GameTypes.h"

#include "engine/host/EngineTypes.h"
#include "game/data/DataTypes.h"
#include "game/elements/ElementsTypes.h"
#include "game/foundation/FoundationTypes.h"
#include "game/input/InputTypes.h"
#include "game/level/LevelTypes.h"
#include "game/plane/PlaneTypes.h"
#include "game/ui/UITypes.h"

namespace Skivra {

void RegisterGameTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::RegisterEngineTypes();
    RegisterFoundationTypes();
    RegisterDataTypes();
    RegisterElementsTypes();
    RegisterPlaneTypes();
    RegisterLevelTypes();
    RegisterInputTypes();
    RegisterUITypes();
}

}  // namespace Skivra
