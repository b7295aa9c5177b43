/*
 * Forwards queries and settings calls to whichever PhysicsSystem is current, asking for it on each
 * call and keeping no state here. Vectors are converted to and from Box2D's type on the way, and a
 * fixture found by the world is led back to its collider through its tag. With no system, the
 * settings getters fall back to the project settings, while the setters do nothing.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
    return collider ? &collider->transform() : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, LayerMask mask) {
    std::vector<Collider2D*> out;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return out;
    system->SyncTransforms();
    for (FixtureTag* tag : system->world().OverlapCircle({point.x, point.y}, radius, mask))
        out.push_back(static_cast<Collider2D*>(tag->owner));
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask) {
    // The missing-system case needs no return here, because RaycastAsStepped tests for it again
    // and gives an empty hit.
    if (PhysicsSystem* system = PhysicsSystem::Current()) system->SyncTransforms();
    return RaycastAsStepped(origin, direction, distance, mask);
}

RaycastHit2D Physics2D::RaycastAsStepped(Vector2 origin, Vector2 direction, float distance,
                                         LayerMask mask) {
    RaycastHit2D hit;
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return hit;
    const auto found =
        system->world().RayCast({origin.x, origin.y}, {direction.x, direction.y}, distance, mask);
    if (!found) return hit;
    // The cast is unchecked, so the owner of a fixture's tag has to be a Collider2D.
    hit.collider = static_cast<Collider2D*>(found->tag->owner);
    hit.point = {found->point.x, found->point.y};
    hit.normal = {found->normal.x, found->normal.y};
    hit.distance = found->distance;
    return hit;
}

Vector2 Physics2D::gravity() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return PhysicsSettings::Project().gravity;
    const b2Vec2 g = system->world().box2d().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsSystem* system = PhysicsSystem::Current()) {
        system->world().box2d().SetGravity({gravity.x, gravity.y});
        system->world().WakeAll();  // sleeping bodies would not feel it
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* system = PhysicsSystem::Current();
    // The running world's settings come first, since IgnoreLayerCollision changes those and leaves
    // the project's alone.
    const PhysicsSettings& s = system ? system->world().settings() : PhysicsSettings::Project();
    // Collides is false for an index outside 0..31, so such a pair is reported as ignored.
    return !s.Collides(layerA, layerB);
}

LayerMask Physics2D::GetLayerCollisionMask(int layer) {
    if (!PhysicsSettings::IsLayer(layer)) return LayerMask::Nothing();
    PhysicsSystem* system = PhysicsSystem::Current();
    const PhysicsSettings& s = system ? system->world().settings() : PhysicsSettings::Project();
    return LayerMask(s.CollisionMask(layer));
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The flag is inverted: ignoring a pair clears its bits in the matrix.
    if (PhysicsSystem* system = PhysicsSystem::Current())
        system->world().SetCollides(layerA, layerB, !ignore);
}

}  // namespace engine
