#pragma once

#include <array>

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point where two solid colliders touch, as the receiving side sees it: the normal points
// away from the other collider, towards the receiver.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

// What a solid contact hook receives. `collider` is the other side, `otherCollider` the
// receiver's own collider (the names the game code knows).
class Collision2D {
public:
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // the other side's body; null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body
    // The other side's velocity minus the receiver's, when the contact began.
    Vector2 relativeVelocity;
    std::array<ContactPoint2D, 2> contacts{};
    int contactCount = 0;

    GameObject& gameObject() const;  // the other collider's object
    Transform& transform() const;
    const ContactPoint2D& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
