/*
 * Gives scene components a common way to be retired, to the pool or by destruction, and to reach
 * their renderer and body through cached lookups.
 */
#include "game/elements/BaseObject.h"

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/elements/PoolManager.h"

namespace Skivra {

void BaseObject::Dispose() {
    if (UsePool)
        ReturnToPool();
    else
        engine::Destroy(&gameObject());
}

// Hands over the whole game object, not just this component.
void BaseObject::ReturnToPool() {
    PoolManager::Add(gameObject());
}

void BaseObject::Push(engine::Vector2 force, engine::ForceMode2D mode) {
    if (engine::Rigidbody2D* body = CachedRigidbody()) body->AddForce(force, mode);
}

// The flag records that the search was made, even if it found nothing. A missing component is
// therefore not searched for again, and one added after the first call is not noticed.
engine::SpriteRenderer* BaseObject::CachedSpriteRenderer() {
    if (!_spriteRendererLooked) {
        _spriteRenderer = GetComponent<engine::SpriteRenderer>();
        _spriteRendererLooked = true;
    }
    return _spriteRenderer.get();
}

engine::Rigidbody2D* BaseObject::CachedRigidbody() {
    if (!_rigidbodyLooked) {
        _rigidbody = GetComponent<engine::Rigidbody2D>();
        _rigidbodyLooked = true;
    }
    return _rigidbody.get();
}

void BaseObject::Register() {
    engine::Registry::Register<BaseObject>("BaseObject", [](engine::Fields<BaseObject>& f) {
        f.Field("UsePool", &BaseObject::UsePool);
    });
}

}  // namespace Skivra
