/*
 * Gathers the foundation's registrations into one call, which runs both enumeration functions and
 * then each component's own Register.
 */
#include "game/foundation/FoundationTypes.h"

#include "game/foundation/Area.h"
#include "game/foundation/CollisionProxy.h"
#include "game/foundation/Desabler.h"
#include "game/foundation/DestroyTimer.h"
#include "game/foundation/DetachDelayed.h"
#include "game/foundation/DisableOnPlatform.h"
#include "game/foundation/FixedTransform.h"
#include "game/foundation/GameEnums.h"
#include "game/foundation/MenuEnums.h"
#include "game/foundation/RoutineRunner.h"
#include "game/foundation/TimerManager.h"

namespace Skivra {

// A new component needs its own line here, and a new enumeration one in RegisterGameEnums or
// RegisterMenuEnums; without it this call leaves the type unregistered.
void RegisterFoundationTypes() {
    RegisterGameEnums();
    RegisterMenuEnums();
    Area::Register();
    CollisionProxy::Register();
    Desabler::Register();
    DestroyTimer::Register();
    DetachDelayed::Register();
    DisableOnPlatform::Register();
    FixedTransform::Register();
    BrimoLib::Coroutines::RoutineRunner::Register();
    TimerManager::Register();
}

}  // namespace Skivra
