#include "game/weapons/Sweep.h"

#include "engine/core/Time.h"

namespace Skivra {

engine::RaycastHit2D SweepAhead(const engine::Rigidbody2D& body) {
    const engine::Vector2 velocity = body.velocity();
    const float speed = velocity.magnitude();
    if (!body.inWorld() || speed <= 0) return {};
    const float distance = speed * engine::Time::fixedDeltaTime();
    const engine::LayerMask mask =
        engine::Physics2D::GetLayerCollisionMask(body.gameObject().layer());
    return engine::Physics2D::Raycast(body.position(), velocity / speed, distance, mask);
}

}  // namespace Skivra
