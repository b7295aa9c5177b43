/*
 * Stateless helpers for facing and aiming that work through mirrored scales, where a negative x
 * scale means facing right.
 */
#include "game/units/LookRotation.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace Skivra {

void SetFacing(engine::Transform& t, float sign) {
    engine::Vector3 s = t.localScale();
    // A scale of 2 with sign 1 becomes -2, and stays -2 when called again; a sign of zero counts
    // as right.
    s.x = -std::abs(s.x) * (sign >= 0 ? 1.0f : -1.0f);
    t.SetLocalScale(s);
}

float LookRotation(const engine::Transform& t, engine::Vector2 target, float shift) {
    const engine::Transform* parent = t.parent();
    const engine::Vector3 world{target.x, target.y, t.position().z};
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    const engine::Vector3 from = t.localPosition();
    const float toTarget = engine::Mathf::Atan2Deg(local.y - from.y, local.x - from.x);
    // The drawn direction as the object's own scale shows it.
    const engine::Vector3 scale = t.localScale();
    const float rad = shift * engine::Mathf::Deg2Rad;
    // With shift 180 and a negative x scale, the cosine flips from -1 to 1, so the drawn angle is
    // 0 and the target angle is returned unchanged.
    const float drawn = engine::Mathf::Atan2Deg(std::sin(rad) * (scale.y < 0 ? -1.0f : 1.0f),
                                                std::cos(rad) * (scale.x < 0 ? -1.0f : 1.0f));
    // The difference isn't wrapped: 170 minus -170 gives 340.
    return toTarget - drawn;
}

engine::Vector2 VisibleDirection(const engine::Transform& t, engine::Vector2 localDirection) {
    const engine::Vector3 v = t.TransformVector({localDirection.x, localDirection.y, 0});
    return engine::Vector2{v.x, v.y}.normalized();
}

}  // namespace Skivra
