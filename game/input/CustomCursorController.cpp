/*
 * Adds two things to the base cursor: a sizing step of its own, which runs on each mode switch and
 * settings update, and a conversion from the cursor's place to a world point. The conversion goes
 * through screen pixels, the one space the UI and main cameras share.
 */
#include "game/input/CustomCursorController.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "game/data/UserSettings.h"
#include "game/level/ProjectUtils.h"

namespace Skivra {

namespace {
constexpr float kPauseMenuScale = 1.5f;
}

void CustomCursorController::Register() {
    engine::Registry::Register<CustomCursorController>(
        "CustomCursorController", [](engine::Fields<CustomCursorController>& f) {
            f.Inherit<CursorController>();
            f.Field("ProjectionPlanePoint", &CustomCursorController::ProjectionPlanePoint);
        });
}

void CustomCursorController::ScaleCursor() {
    float factor = UserSettings::Instance().CursorScale;
    // A scale setting of 1.2 becomes 1.8 in a level's menu mode, while menus outside a level keep
    // 1.2.
    if (Mode == CursorMode::Menu && ProjectUtils::IsGameScene()) factor *= kPauseMenuScale;
    ApplyScale(factor);
}

engine::Vector2 CustomCursorController::GetWorldPosition() const {
    const engine::Camera* ui = engine::UICamera::FindCameraForLayer(gameObject().layer());
    const engine::Camera* main = engine::Camera::main();
    if (!ui || !main) return {};
    const engine::Vector3 screen = ui->WorldToScreenPoint(transform().position());
    const engine::Ray ray = main->ScreenPointToRay({screen.x, screen.y, 0});
    // The plane faces the camera, which looks along +z.
    if (std::fabs(ray.direction.z) < 1e-6f) return {};
    // With the ray starting at z -10, the plane at z 0 and a direction z of 0.5, the distance is
    // 20. A negative result means the plane lies behind the ray.
    const float distance = (ProjectionPlanePoint.z - ray.origin.z) / ray.direction.z;
    if (distance < 0) return {};
    return ray.GetPoint(distance).xy();
}

}  // namespace Skivra
