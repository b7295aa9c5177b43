#include "game/plane/Airplane.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

namespace Skivra {

void Airplane::Register() {
    engine::Registry::Register<Airplane>("Airplane", [](engine::Fields<Airplane>& f) {
        f.Inherit<SceneElement>();
        f.Field("MaxSpeed", &Airplane::MaxSpeed);
        f.Field("BaseSpeed", &Airplane::BaseSpeed);
        f.Field("MaxHeight", &Airplane::MaxHeight);
    });
}

void Airplane::Initialize() {
    SceneElement::Initialize();
    Speed = BaseSpeed;
}

void Airplane::FixedUpdate() {
    Speed = BaseSpeed;
    if (engine::Rigidbody2D* body = CachedRigidbody()) {
        const engine::Vector3 nose = transform().right();
        body->SetVelocity(engine::Vector2{nose.x, nose.y} * Speed);
    }
}

void Airplane::Update() {
    const engine::Vector3 p = transform().position();
    if (p.y >= MaxHeight) transform().SetPosition({p.x, MaxHeight, p.z});
}

}  // namespace Skivra
