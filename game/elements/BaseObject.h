#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Skivra {

// The base of every pooled scene component: what Dispose means for it, and the object's
// transform, sprite renderer and rigid body, looked up on first use.
class BaseObject : public engine::Component {
public:
    // Dispose returns the object to the pool (true) or destroys it (false).
    bool UsePool = true;

    virtual void Dispose();
    // Back to the pool whatever UsePool says.
    void ReturnToPool();
    // Adds the force to the object's rigid body; nothing when it has none.
    virtual void Push(engine::Vector2 force, engine::ForceMode2D mode);

    engine::Transform& CachedTransform() { return transform(); }
    // The object's world position in the plane of play.
    engine::Vector2 Position2D() const {
        const engine::Vector3 p = transform().position();
        return {p.x, p.y};
    }
    engine::SpriteRenderer* CachedSpriteRenderer();
    engine::Rigidbody2D* CachedRigidbody();

    static void Register();

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Handle<engine::Rigidbody2D> _rigidbody;
    bool _spriteRendererLooked = false;
    bool _rigidbodyLooked = false;
};

}  // namespace Skivra
