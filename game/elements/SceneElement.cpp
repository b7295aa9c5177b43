#include "game/elements/SceneElement.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SignalProvider.h"

namespace Skivra {

void SceneElement::Kill(engine::Vector2 /*damageFrom*/) {
    if (_isKilled) return;
    Kill();
    SignalProvider::OnElementKilledSignal.Dispatch(Type, ExpOnKill, MoneyOnKill);
    if (Type == SceneElementType::Building) SignalProvider::ShakeCameraSignal.Dispatch();
}

void SceneElement::Initialize(engine::Vector3 worldPos) {
    Initialize();
    SetPosition(worldPos);
}

void SceneElement::SetPosition(engine::Vector3 pos) {
    transform().SetPosition(pos);
}

void SceneElement::KillLocal() {
    const engine::Vector3 p = transform().position();
    Kill(engine::Vector2{p.x, p.y});
}

void SceneElement::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (DestroyOnFall && collision.gameObject().CompareTag(Constants::GroundTag)) KillLocal();
}

void SceneElement::Register() {
    engine::Registry::Register<SceneElement>("SceneElement", [](engine::Fields<SceneElement>& f) {
        f.Inherit<PlayableElement>();
        f.Field("Type", &SceneElement::Type);
        f.Field("DestroyOnFall", &SceneElement::DestroyOnFall);
        f.Field("ExpOnKill", &SceneElement::ExpOnKill);
        f.Field("MoneyOnKill", &SceneElement::MoneyOnKill);
    });
}

}  // namespace Skivra
