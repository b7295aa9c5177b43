/*
 * Reaches the other side's object and transform through `collider`, which must not be null.
 */
#include "engine/physics/Collision2D.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

Transform& Collision2D::transform() const {
    return collider->transform();
}

}  // namespace engine
