/*
 * Registers the component by name alone, with no designer fields.
 */
#include "game/foundation/CollisionProxy.h"

#include "engine/core/Reflection.h"

namespace Skivra {

void CollisionProxy::Register() {
    engine::Registry::Register<CollisionProxy>("CollisionProxy");
}

}  // namespace Skivra
