#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// The closest hit of a ray; empty (false) when the ray met nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;  // faces the ray
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;  // the collider's body, if it has one
    Transform* transform() const;    // the collider's object's transform
};

// Queries on the physics world of the running PhysicsSystem, filtered by layer masks and
// including triggers. They see the transforms as they are at the call: bodies and colliders
// whose transforms were written since the last step are moved first. With no physics system
// they find nothing. Colliders are valid until the end of the frame.
class Physics2D {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Every collider overlapping the circle, once per collider (an object with two colliders
    // in range is there twice), in the order the colliders were created.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     LayerMask mask = LayerMask::Everything());
    // The closest collider the ray meets within `distance` (Infinity reaches 100 km). Chains
    // are met from both sides; a ray starting inside a shape does not meet that shape.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                LayerMask mask = LayerMask::Everything());
    // The same ray against the world as the physics engine saw it at the latest step or
    // query, without moving first what was written since. Bringing every body and collider up
    // to date costs a walk over all of them, so many rays a step (a sweep per shot in flight)
    // use this: a body moved by hand since then is met where it was.
    static RaycastHit2D RaycastAsStepped(Vector2 origin, Vector2 direction,
                                         float distance = Infinity,
                                         LayerMask mask = LayerMask::Everything());

    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    // Whether the two layers meet, by the collision matrix of the running world.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The layers that a collider on `layer` meets, by the same matrix (the mask a fast
    // projectile sweeps its path with).
    static LayerMask GetLayerCollisionMask(int layer);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace engine
