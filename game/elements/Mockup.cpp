#include "game/elements/Mockup.h"

#include "engine/core/Reflection.h"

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

void Mockup::Register() {
    engine::Registry::Register<Mockup>("Mockup", [](engine::Fields<Mockup>& f) {
        f.Inherit<PlayableElement>();
        f.Field("JumpAmplitude", &Mockup::JumpAmplitude);
        f.Field("JumpDistance", &Mockup::JumpDistance);
        f.Field("JumpDuration", &Mockup::JumpDuration);
    });
}

}  // namespace Skivra
