#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/elements/BaseObject.h"

namespace engine {
class Camera;
}

namespace Skivra {

class Airplane;

// The level camera: it follows the player's plane from a little ahead and below, smoothly and
// inside the level's bounds, and widens its view as the plane speeds up. Following stops for
// good when the plane dies.
class CameraController : public BaseObject {
public:
    float MinFoV = 60;  // degrees, at cruise speed
    float MaxFoV = 60;  // at full speed
    // Speed fraction (0 at cruise, 1 at full speed) -> share of the way to MaxFoV.
    engine::AnimationCurve Curve;
    // Where the camera's centre may be.
    engine::Rect Limits;
    float Offset = 2;   // look-ahead along the plane's heading
    float OffsetY = 2;  // how far below that point the centre sits
    float SmoothTime = 0.3f;
    bool IsActive = true;

    static void Register();

    // The plane to follow (level start).
    void Initialize(Airplane& plane);
    bool HasLivePlane() const;

    // Follow, in the physics step.
    void FixedUpdate() override;
    // Field of view, after every update of the frame.
    void LateUpdate() override;

private:
    engine::Handle<Airplane> _player;
    engine::Handle<engine::Camera> _camera;
    engine::Vector2 _velocity;
    engine::Connection _playerKilled;
};

}  // namespace Skivra
