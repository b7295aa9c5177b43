#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

class b2Body;

namespace engine {

// A transform's pose as its body last saw it. When game code moves the transform, the pose
// differs and the body is teleported; the body's own motion writes the transform and then
// reads the pose back, so it never counts as a move.
struct SyncedPose {
    Vector2 position;
    float angle = 0;  // degrees

    void Read(const Transform& t) {
        const Vector3 p = t.position();
        position = {p.x, p.y};
        angle = t.rotationZ();
    }
    float radians() const { return angle * Mathf::Deg2Rad; }

    // Teleports the body to the transform if it moved since the last look; true if it did.
    bool TeleportIfMoved(b2Body& body, const Transform& t);
};

}  // namespace engine
