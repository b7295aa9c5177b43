#pragma once

#include "engine/math/Vector.h"
#include "game/input/CursorController.h"

namespace Skivra {

// The plane's cursor: shows larger (1.5 times) in the pause menu of a level, and tells the
// world point under it, on the plane's depth, for the nose to follow.
class CustomCursorController : public CursorController {
public:
    static void Register();

    // A point of the world plane the cursor's positions are projected on: the plane's start.
    engine::Vector3 ProjectionPlanePoint;

    void Initialize(engine::Vector3 planePoint) { ProjectionPlanePoint = planePoint; }
    // The world point under the cursor on the projection plane; (0, 0) without a camera to
    // tell it.
    engine::Vector2 GetWorldPosition() const;

protected:
    void ScaleCursor() override;
};

}  // namespace Skivra
