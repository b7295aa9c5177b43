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
    // From where the shot is now (a shot just launched has not reached its body yet); the
    // others as the last step left them, which is where the coming step starts them.
    const engine::Vector3 from = body.transform().position();
    return engine::Physics2D::RaycastAsStepped({from.x, from.y}, velocity / speed, distance, mask);
}

}  // namespace Skivra
