#include "game/plane/PlaneTypes.h"

#include "game/plane/Airplane.h"

namespace Skivra {

void RegisterPlaneTypes() {
    Airplane::Register();
}

}  // namespace Skivra
