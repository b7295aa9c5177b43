/*
 * Everything happens in one pass over the overlapping colliders: damage first, then an optional
 * push for those that qualify.
 */
#include "game/weapons/MakeExplosion.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/elements/SceneElement.h"
#include "game/foundation/Constants.h"

namespace Skivra::ProjectUtils {

void MakeExplosion(engine::Vector2 position, float radius, engine::LayerMask mask, float damage,
                   float pushForce) {
    for (engine::Collider2D* collider :
         engine::Physics2D::OverlapCircleAll(position, radius, mask)) {
        auto* element = collider->GetComponent<SceneElement>();
        if (element) element->Hit(damage, position);
        if (pushForce <= 0) continue;
        const bool building = element && element->Type == SceneElementType::Building;
        // Wrecks are recognised by their tag, since they need not be a SceneElement. That is also
        // why the push looks up a PlayableElement separately instead of reusing element.
        if (!building && !collider->CompareTag(Constants::MockupTag)) continue;
        auto* target = collider->GetComponent<PlayableElement>();
        if (!target) continue;
        const engine::Vector2 away = (target->Position2D() - position).normalized();
        target->Push(away * pushForce, engine::ForceMode2D::Force);
    }
}

}  // namespace Skivra::ProjectUtils
