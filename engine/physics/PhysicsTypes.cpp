/*
 * Names the layers on each call, but registers the body and the four collider types just once per
 * process, guarded by a function-local flag.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsTypes() {
    PhysicsSettings::Project().NameLayers();
    static bool registered = false;
    if (registered) return;
    registered = true;
    Rigidbody2D::Register();
    BoxCollider2D::Register();
    CircleCollider2D::Register();
    PolygonCollider2D::Register();
    EdgeCollider2D::Register();
}

}  // namespace engine
