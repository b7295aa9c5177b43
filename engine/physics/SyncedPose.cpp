/*
 * Compares the transform's x, y and z angle exactly with the remembered pose; any difference is
 * remembered and teleports the body.
 */
#include "engine/physics/SyncedPose.h"

#include <box2d/box2d.h>

namespace engine {

bool SyncedPose::TeleportIfMoved(b2Body& body, const Transform& t) {
    const Vector3 p = t.position();
    const float a = t.rotationZ();
    if (p.x == position.x && p.y == position.y && a == angle) return false;
    position = {p.x, p.y};
    angle = a;
    body.SetTransform({p.x, p.y}, radians());
    return true;
}

}  // namespace engine
