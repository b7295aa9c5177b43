#include "game/ui/Marker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/elements/PlayableElement.h"
#include "game/foundation/Constants.h"
#include "game/level/GameMaster.h"
#include "game/plane/Airplane.h"
#include "game/units/VisualDetector.h"

namespace Skivra::UI {

void Marker::Register() {
    engine::Registry::Register<Marker>("Marker", [](engine::Fields<Marker>& f) {
        f.Inherit<BaseObject>();
        f.Field("IsActive", &Marker::IsActive);
    });
}

void PlaneMarker::Register() {
    engine::Registry::Register<PlaneMarker>(
        "PlaneMarker", [](engine::Fields<PlaneMarker>& f) { f.Inherit<Marker>(); });
}

MarkerPlacement Marker::Place(engine::Vector3 screenPoint, float width, float height,
                              bool strictAngle, float edgeMargin) {
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    MarkerPlacement placed;
    const bool onScreen = screenPoint.x >= 0 && screenPoint.x <= width && screenPoint.y >= 0 &&
                          screenPoint.y <= height;
    if (onScreen) {
        // Over the target: straight down at it once its detector sees it.
        placed.Screen = {screenPoint.x, screenPoint.y};
        placed.Angle =
            strictAngle
                ? -90
                : std::atan2(placed.Screen.y - height / 2, placed.Screen.x - width / 2) * kDegrees;
        return placed;
    }
    // Off screen the arrow rides the edge, all of it in view, and points from where it is to
    // the target. The angle to the clamped point (from the screen's centre) would point beside
    // a target that is far away to one side but not level with the centre; and a detector
    // still counting down its delay would keep pointing down at nothing.
    const float marginX = std::min(edgeMargin, width / 2);
    const float marginY = std::min(edgeMargin, height / 2);
    placed.Screen = {std::clamp(screenPoint.x, marginX, width - marginX),
                     std::clamp(screenPoint.y, marginY, height - marginY)};
    placed.Angle =
        std::atan2(screenPoint.y - placed.Screen.y, screenPoint.x - placed.Screen.x) * kDegrees;
    return placed;
}

void Marker::Start() {
    _tween = engine::Handle<engine::UITweener>(GetComponent<engine::UITweener>());
}

void Marker::Attach(SceneElement* element, engine::Vector2 offset) {
    AttachTo(element, offset);
}

void Marker::AttachTo(PlayableElement* element, engine::Vector2 offset) {
    if (!element) return;
    _target = engine::Handle<engine::Transform>(&element->transform());
    _offset = {offset.x, offset.y, 0};
    _killConnection =
        element->OnKillSignal.Connect([this](PlayableElement& killed) { OnPlaneKilled(killed); });
    _isAttached = true;
    // Without a detector the arrow keeps its free angle.
    if (auto* detector = element->GetComponentInChildren<VisualDetector>(true))
        _visibilityConnection = detector->OnVisibilityChangeSignal.Connect(
            [this](bool visible) { OnTargetVisibilityChange(visible); });
}

void Marker::SetActive(bool isActive) {
    IsActive = isActive;
    if (!_tween) return;
    if (isActive)
        _tween->PlayForward();
    else
        _tween->PlayReverse();
}

void Marker::OnTargetVisibilityChange(bool isVisible) {
    _isStrictAngle = isVisible;
}

void Marker::OnPlaneKilled(PlayableElement&) {
    _killConnection.Disconnect();
    _visibilityConnection.Disconnect();
    gameObject().SetActive(false);
}

void Marker::Follow() {
    engine::Transform* target = _target.get();
    engine::Camera* world = engine::Camera::main();
    engine::GameObject* uiCameraObject = engine::FindWithTag(Constants::UICameraTag);
    engine::Camera* ui = uiCameraObject ? uiCameraObject->GetComponent<engine::Camera>() : nullptr;
    if (!target || !world || !ui) return;
    const engine::Vector3 screen = world->WorldToScreenPoint(target->position() + _offset);
    const MarkerPlacement placed =
        Place(screen, static_cast<float>(world->pixelWidth()),
              static_cast<float>(world->pixelHeight()), _isStrictAngle, EdgeMargin(*ui));
    const float z = transform().position().z;
    engine::Vector3 point = ui->ScreenToWorldPoint(
        {placed.Screen.x, placed.Screen.y, z - ui->transform().position().z});
    point.z = z;
    transform().SetPosition(point);
    transform().SetLocalEulerAngles({0, 0, placed.Angle});
}

float Marker::EdgeMargin(const engine::Camera& ui) const {
    const auto* arrow = GetComponent<engine::UIWidget>();
    const engine::Transform* parent = transform().parent();
    if (!arrow || !parent) return 0;
    // Half the arrow's longer side, measured on the screen through the interface's scale
    // (not the arrow's own scale, which its tween grows from nothing).
    const float half = std::max(arrow->width, arrow->height) / 2;
    const engine::Vector3 from = parent->position();
    const engine::Vector3 to = parent->TransformPoint({half, 0, 0});
    const engine::Vector3 a = ui.WorldToScreenPoint(from);
    const engine::Vector3 b = ui.WorldToScreenPoint(to);
    return std::hypot(b.x - a.x, b.y - a.y);
}

void Marker::LateUpdate() {
    if (IsActive && _target && _isAttached) Follow();
}

void PlaneMarker::Start() {
    Marker::Start();
    SetActive(false);
}

void PlaneMarker::LateUpdate() {
    // Until it has a plane, each frame's end looks for the game master's.
    if (!_isAttached) {
        if (Airplane* plane = GameMaster::Plane()) AttachTo(plane, {0, 0});
        return;
    }
    Marker::LateUpdate();
}

void PlaneMarker::OnTargetVisibilityChange(bool isVisible) {
    SetActive(!isVisible);
}

}  // namespace Skivra::UI
