/*
 * Calls the Register method of each unit, pickup and prop type in turn. A new type needs its
 * header included above and a call in the list below.
 */
#include "game/units/UnitsTypes.h"

#include "game/units/AlignOnPlayer.h"
#include "game/units/CollectedValue.h"
#include "game/units/Consumable.h"
#include "game/units/FlipOnPlayer.h"
#include "game/units/FlyAspect.h"
#include "game/units/LookAt.h"
#include "game/units/RandomMover.h"
#include "game/units/SceneTile.h"
#include "game/units/SceneTree.h"
#include "game/units/ShooterAspect.h"
#include "game/units/Unit.h"
#include "game/units/VisualDetector.h"
#include "game/units/WalkerAspect.h"

namespace Skivra {

void RegisterUnitsTypes() {
    // Unit and SceneTree inherit the fields of SceneElement, which is not registered in this list.
    Unit::Register();
    AlignOnPlayer::Register();
    WalkerAspect::Register();
    ShooterAspect::Register();
    FlipOnPlayer::Register();
    FlyAspect::Register();
    FloaterAspect::Register();  // after FlyAspect: it inherits its fields
    LookAt::Register();
    LookAtPlayer::Register();
    VisualDetector::Register();
    SceneTree::Register();
    SceneTile::Register();
    Consumable::Register();
    CollectedValue::Register();
    RandomMover::Register();
}

}  // namespace Skivra
