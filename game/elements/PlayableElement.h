#pragma once

#include "engine/core/Resources.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider2D.h"
#include "game/elements/BaseObject.h"
#include "game/elements/PoolManager.h"

namespace Skivra {

class Mockup;

// Anything in a level that can be damaged and destroyed: health, the health and kill
// signals, and at death an explosion, a death sound and a wreck from the pool. Damage is
// always a Hit; everything that follows is decided here.
class PlayableElement : public BaseObject {
public:
    float MaxHealth = 1;
    const engine::Template* Explosion = nullptr;
    const engine::Template* DeathSound = nullptr;
    // Where the explosion goes, in the element's own axes.
    engine::Vector3 ExplosionOffset;
    const engine::Template* HealthBarPrefab = nullptr;
    engine::Vector2 HealthBarPosition;
    const engine::Template* DestroyedMockup = nullptr;
    PoolManager::Container MockupContainer = PoolManager::Container::Elements;
    // The new health after every change through SetHealth.
    engine::Signal<float> OnHealthChangedSignal;
    // Once per death.
    engine::Signal<PlayableElement&> OnKillSignal;
    float Health = 0;

    // Health / MaxHealth; 0 for an element whose maximum is 0.
    float HealthProgress() const { return MaxHealth > 0 ? Health / MaxHealth : 0.0f; }
    virtual bool IsAlive() const { return Health > 0; }
    bool IsKilled() const { return _isKilled; }

    void Awake() override;
    void OnEnable() override;

    // Full health and not killed, with no signal; every time the object becomes enabled.
    virtual void Initialize();
    // Health - dmg (a negative dmg heals), then the death if nothing is left; position is
    // where the damage came from.
    virtual void Hit(float dmg, engine::Vector2 position);
    virtual void SetHealth(float health);
    virtual void Hit(float dmg);
    // The death from a blow at damageFrom; here the same as Kill().
    virtual void Kill(engine::Vector2 damageFrom);
    // The death: signal, explosion, sound, and back to the pool. Once per life.
    virtual void Kill();
    virtual void SpawnDeathSound();
    virtual engine::GameObject* SpawnExplosion(engine::Vector3 worldPos);
    virtual engine::GameObject* SpawnExplosion();
    virtual void Deactivate() {}
    virtual void Activate() {}
    virtual void OnVisibilityChange(bool isVisible);
    virtual Mockup* SpawnMockup();
    virtual Mockup* SpawnMockup(engine::Vector2 damageFrom);
    virtual Mockup* GetMockup();

    static void Register();

protected:
    bool _isKilled = false;
};

// The element of kind T a collider belongs to: on the collider's own object, or on the object
// of the body it moves with. Null when neither carries one.
template <class T = PlayableElement>
T* ElementOf(engine::Collider2D& collider) {
    if (T* e = collider.GetComponent<T>()) return e;
    engine::Rigidbody2D* body = collider.attachedRigidbody();
    return body ? body->GetComponent<T>() : nullptr;
}

}  // namespace Skivra
