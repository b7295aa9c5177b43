/*
 * Puts the plane's component types into the engine's registry with one call, running each type's
 * own Register; a new plane component needs its line added here.
 */
#include "game/plane/PlaneTypes.h"

#include "game/plane/Accelerator.h"
#include "game/plane/Airplane.h"
#include "game/plane/AnimationSetuper.h"
#include "game/plane/BombLash.h"
#include "game/plane/FlipController.h"

namespace Skivra {

void RegisterPlaneTypes() {
    Accelerator::Register();
    BombLash::Register();
    Airplane::Register();
    AirplaneAnimationSetuper::Register();
    PropellerAnimationSetuper::Register();
    FlipControllerBase::Register();
    AnimatedFlipController::Register();
    TrailFlipController::Register();
}

}  // namespace Skivra
