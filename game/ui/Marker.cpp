#include "game/ui/Marker.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/elements/SceneElement.h"
#include "game/foundation/Constants.h"

namespace Skivra::UI {

void Marker::Register() {
    engine::Registry::Register<Marker>(
        "Marker", [](engine::Fields<Marker>& f) { f.Field("IsActive", &Marker::IsActive); });
}

void Marker::Attach(SceneElement* element, engine::Vector2 offset) {
    _target = element;
    _offset = offset;
}

void Marker::LateUpdate() {
    SceneElement* target = _target.get();
    if (!target || !target->IsAlive() || !target->gameObject().activeInHierarchy()) {
        gameObject().SetActive(false);
        return;
    }
    engine::Camera* world = engine::Camera::main();
    engine::GameObject* uiCameraObject = engine::FindWithTag(Constants::UICameraTag);
    engine::Camera* ui = uiCameraObject ? uiCameraObject->GetComponent<engine::Camera>() : nullptr;
    if (!IsActive || !world || !ui) return;
    const engine::Vector3 p = target->transform().position();
    engine::Vector3 screen = world->WorldToScreenPoint({p.x + _offset.x, p.y + _offset.y, p.z});
    const float z = transform().position().z;
    screen.z = z - ui->transform().position().z;
    engine::Vector3 placed = ui->ScreenToWorldPoint(screen);
    placed.z = z;
    transform().SetPosition(placed);
}

}  // namespace Skivra::UI
