/*
 * Copies the main camera's position, shifted by an offset, into the object's own transform, and
 * registers the two settings under their names for reflection.
 */
#include "engine/render/CameraFollower.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraFollower::Follow() {
    const Camera* camera = Camera::main();
    // Without a main camera the object stays where it is.
    if (!camera) return;
    const Vector3 at = camera->transform().position();
    const Vector3 own = transform().position();
    transform().SetPosition({at.x + offset.x, followY ? at.y + offset.y : own.y, own.z});
}

void CameraFollower::Register() {
    Registry::Register<CameraFollower>("CameraFollower", [](Fields<CameraFollower>& f) {
        f.Field("offset", &CameraFollower::offset);
        f.Field("followY", &CameraFollower::followY);
    });
}

}  // namespace engine
