#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

class SceneElement;

// A burning patch thrown by a napalm bomb. It slides until it settles, then stops taking part
// in physics; every second it burns the scene elements touching it, until its fire is out.
class NapalmFire : public BaseObject {
public:
    enum class StateType { Active = 0, WaitingToOptimize = 1, Optimized = 2 };

    std::vector<engine::Handle<engine::ParticleSystem>> Particles;
    float FadeDuration = 1.5f;

    using BaseObject::Push;
    // Thrown from worldPos; burns fireDamage per second for `duration` seconds, then fades.
    void Push(engine::Vector3 worldPos, engine::Vector2 velocity, float duration, float fireDamage);

    StateType State() const { return _state; }
    // The elements it burns, as the list stands (an element may be there twice).
    std::vector<SceneElement*> Burning() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnCollisionExit2D(engine::Collision2D& collision) override;

    static void Register();

private:
    struct Entry {
        engine::Handle<SceneElement> element;
        engine::Connection killed;
    };

    void ContactBegan(engine::Collider2D& other);
    void ContactEnded(engine::Collider2D& other);
    void Forget(SceneElement* element);
    engine::Routine BurnRoutined();
    engine::Routine SettleRoutined();
    engine::Routine LifeRoutined(float duration);

    float _delayBeforeOptimization = 1;
    float _magnitudeToOptimize = 0.5f;
    float _dotTickInterval = 1;
    StateType _state = StateType::Active;
    float _damage = 0;
    std::vector<Entry> _elements;
    std::vector<engine::Handle<engine::Collider2D>> _cachedCollider;
    bool _collidersFound = false;
};

}  // namespace Skivra
