#include "game/elements/ElementsTypes.h"

#include "game/elements/BaseObject.h"
#include "game/elements/DeactivationTimer.h"
#include "game/elements/LimitAngle.h"

namespace Skivra {

void RegisterElementsTypes() {
    BaseObject::Register();  // first: the others inherit its fields
    DeactivationTimer::Register();
    LimitAngle::Register();
}

}  // namespace Skivra
