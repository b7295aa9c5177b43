/*
 * Turns a blow into a death that is counted once. Ground contact and KillLocal both end in
 * Kill(damageFrom), which makes the wreck, removes the element through the plain Kill() and then
 * dispatches the signals. Initialize makes the element ready to be killed again.
 */
#include "game/elements/SceneElement.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collision2D.h"
#include "game/elements/Mockup.h"
#include "game/foundation/Constants.h"
#include "game/foundation/SignalProvider.h"

namespace Skivra {

void SceneElement::Kill(engine::Vector2 damageFrom) {
    // Several blows to an element already killed give one wreck and one reward.
    if (_isKilled) return;
    // The wreck comes before the removal because SpawnMockup reads this element's transform.
    SpawnMockup(damageFrom);
    Kill();
    SignalProvider::OnElementKilledSignal.Dispatch(Type, ExpOnKill, MoneyOnKill);
    if (Type == SceneElementType::Building) SignalProvider::ShakeCameraSignal.Dispatch();
}

Mockup* SceneElement::SpawnMockup(engine::Vector2 damageFrom) {
    Mockup* wreck = PlayableElement::SpawnMockup(damageFrom);
    // The base may return no wreck; of those it makes, only cannons' and airplanes' are aligned
    // with the element.
    if (wreck && (Type == SceneElementType::Cannon || Type == SceneElementType::Airplane))
        wreck->Align(transform());
    return wreck;
}

Mockup* SceneElement::GetMockup() {
    return PoolManager::Get<Mockup>(DestroyedMockup, MockupContainer, true,
                                    Type != SceneElementType::Unit);
}

void SceneElement::Initialize(engine::Vector3 worldPos) {
    // A reused element may still carry the flag from its last death, and Kill(damageFrom) would
    // then return at once.
    _isKilled = false;
    Health = MaxHealth;
    SetPosition(worldPos);
}

void SceneElement::SetPosition(engine::Vector3 pos) {
    transform().SetPosition(pos);
}

void SceneElement::KillLocal() {
    Kill(Position2D());
}

void SceneElement::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (DestroyOnFall && collision.gameObject().CompareTag(Constants::GroundTag))
        Kill(Position2D());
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
