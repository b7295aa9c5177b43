#include "engine/physics/SyncedPose.h"

#include <box2d/box2d.h>

namespace engine {

void SyncedPose::TeleportIfMoved(b2Body& body, const Transform& t) {
    const Vector3 p = t.position();
    const float a = t.rotationZ();
    if (p.x == position.x && p.y == position.y && a == angle) return;
    position = {p.x, p.y};
    angle = a;
    body.SetTransform({p.x, p.y}, radians());
}

}  // namespace engine
