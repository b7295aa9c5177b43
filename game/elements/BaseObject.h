#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody2D.h"

namespace Skivra {

// The base of every pooled scene component: what Dispose means for it, and the object's
// transform and rigid body, looked up once.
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
    engine::Rigidbody2D* CachedRigidbody();

    static void Register();

private:
    engine::Handle<engine::Rigidbody2D> _rigidbody;
    bool _rigidbodyLooked = false;
};

}  // namespace Skivra
