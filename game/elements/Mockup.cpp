#include "game/elements/Mockup.h"

#include "engine/core/Reflection.h"
#include "game/elements/PushAround.h"

namespace Skivra {

// The hop along its path belongs to the wrecks' own work; placing the wreck is what the
// dying element relies on.
void Mockup::Initialize(engine::Vector3 from, float /*direction*/) {
    transform().SetPosition(from);
}

void Mockup::Align(engine::Transform& target) {
    transform().SetPosition(target.position());
    transform().SetRotationZ(target.rotationZ());
    transform().SetLocalScale(target.localScale());
}

void AirplaneMockup::Align(engine::Transform& target) {
    Mockup::Align(target);
    // Along the nose: a plane flying left is turned round (and flipped upright), so its nose
    // already points the way it flew.
    const engine::Vector3 nose = transform().right();
    if (auto* pieces = GetComponent<PushAround>())
        pieces->PushAll(engine::Vector2(nose.x, nose.y) * Inertia);
}

void Mockup::Register() {
    engine::Registry::Register<Mockup>("Mockup", [](engine::Fields<Mockup>& f) {
        f.Inherit<PlayableElement>();
        f.Field("JumpAmplitude", &Mockup::JumpAmplitude);
        f.Field("JumpDistance", &Mockup::JumpDistance);
        f.Field("JumpDuration", &Mockup::JumpDuration);
    });
}

void AirplaneMockup::Register() {
    engine::Registry::Register<AirplaneMockup>("AirplaneMockup",
                                               [](engine::Fields<AirplaneMockup>& f) {
                                                   f.Inherit<Mockup>();
                                                   f.Field("Inertia", &AirplaneMockup::Inertia);
                                               });
}

}  // namespace Skivra
