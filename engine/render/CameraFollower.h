#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// Keeps its object over the main camera: after every update it takes the camera's x and
// (with followY) y, plus offset, and keeps its own depth. A layer that must fill the view
// wherever the camera goes (a world-space weather box) rides on it; one that keeps to a
// height (dust over the ground) follows x only.
class CameraFollower : public Component {
public:
    Vector2 offset{0, 0};
    bool followY = true;

    // Moves the object to the main camera now (done in every late update, before the
    // frame's particles move).
    void Follow();

    void LateUpdate() override { Follow(); }

    static void Register();
};

}  // namespace engine
