/*
 * Collects a unit's aspects once at Awake and then switches them all together as the unit is
 * activated, deactivated or disposed of. Contact with the player's plane damages the plane and may
 * kill the unit.
 */
#include "game/units/Unit.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "game/units/LevelLink.h"

namespace Skivra {

void Unit::Awake() {
    SceneElement::Awake();
    CollectAspects();
}

void Unit::SetAspcetsActive(bool isActive) {
    for (const auto& aspect : Aspects)
        if (UnitAspect* a = aspect.get()) a->SetActive(isActive);
}

void Unit::CollectAspects() {
    // Emptied first, so collecting again does not list an aspect twice.
    Aspects.clear();
    for (UnitAspect* aspect : GetComponentsInChildren<UnitAspect>()) Aspects.emplace_back(aspect);
}

void Unit::Dispose() {
    Deactivate();
    SceneElement::Dispose();
}

void Unit::OnTriggerEnter2D(engine::Collider2D& other) {
    PlayableElement* plane = PlayerPlane();
    // Contact with anything but the plane is ignored, as is every contact while there is no plane.
    if (!plane || ElementOf(other) != plane) return;
    plane->Hit(static_cast<float>(DamageOnPlaneHit));
    if (KillOnPlaneHit) KillLocal();
}

void Unit::Register() {
    engine::Registry::Register<Unit>("Unit", [](engine::Fields<Unit>& f) {
        f.Inherit<SceneElement>();
        f.Field("DamageOnPlaneHit", &Unit::DamageOnPlaneHit);
        f.Field("KillOnPlaneHit", &Unit::KillOnPlaneHit);
    });
}

}  // namespace Skivra
