/*
 * Keeps the level camera on the plane handed to Initialize and sets its field of view from the
 * plane's speed. FixedUpdate moves the camera and carries the smoothing velocity from one step to
 * the next; LateUpdate sets the view. The kill signal clears IsActive, which halts the movement
 * but not the field of view.
 */
#include "game/level/CameraController.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/plane/Airplane.h"

namespace Skivra {
void CameraController::Register() {
    engine::Registry::Register<CameraController>(
        "CameraController", [](engine::Fields<CameraController>& f) {
            f.Inherit<BaseObject>();
            f.Field("MinFoV", &CameraController::MinFoV);
            f.Field("MaxFoV", &CameraController::MaxFoV);
            f.Field("Curve", &CameraController::Curve);
            f.Field("Limits", &CameraController::Limits);
            f.Field("Offset", &CameraController::Offset);
            f.Field("OffsetY", &CameraController::OffsetY);
            f.Field("SmoothTime", &CameraController::SmoothTime);
            f.Field("IsActive", &CameraController::IsActive);
        });
}

void CameraController::Initialize(Airplane& plane) {
    _player = &plane;
    _camera = GetComponent<engine::Camera>();
    _playerKilled = plane.OnKillSignal.Connect([this](PlayableElement&) { IsActive = false; });
}

bool CameraController::HasLivePlane() const {
    return _player && _player->IsAlive();
}

void CameraController::FixedUpdate() {
    Airplane* plane = _player.get();
    if (!IsActive || !plane) return;
    const engine::Vector3 p = plane->transform().position();
    const engine::Vector3 r = plane->transform().right();
    // With Offset and OffsetY at 2, a plane at (10, 5) heading along (1, 0) gives the target (12,
    // 3); heading along (-1, 0) gives (8, 3).
    const engine::Vector2 target{p.x + r.x * Offset, p.y + r.y * Offset - OffsetY};
    engine::Transform& t = transform();
    const engine::Vector3 current = t.position();
    const engine::Vector2 centre =
        engine::Mathf::SmoothDamp(engine::Vector2{current.x, current.y}, target, _velocity,
                                  SmoothTime, engine::Mathf::Infinity, engine::Time::deltaTime());
    // Clamping comes after smoothing, so the centre stays inside Limits even when the target lies
    // outside them.
    t.SetPosition({std::clamp(centre.x, Limits.xMin(), Limits.xMax()),
                   std::clamp(centre.y, Limits.yMin(), Limits.yMax()), current.z});
}

void CameraController::LateUpdate() {
    Airplane* plane = _player.get();
    engine::Camera* camera = _camera.get();
    if (!plane || !camera) return;
    // A plane whose top speed is its cruise speed never widens the view.
    const float range = plane->MaxSpeed - plane->BaseSpeed;
    const float t = range > 0 ? (plane->Speed - plane->BaseSpeed) / range : 0;
    // The clamp holds the view between the two bounds if the curve overshoots. Base speed 4, top
    // speed 8 and speed 6 give t = 0.5; a curve value of 0.5 with bounds 60 and 80 then gives 70
    // degrees.
    const float k = std::clamp(Curve.Evaluate(t), 0.0f, 1.0f);
    camera->fieldOfView = MinFoV + (MaxFoV - MinFoV) * k;
}

}  // namespace Skivra
