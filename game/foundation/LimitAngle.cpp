/*
 * Clamps the target's local z angle in LateUpdate and writes x and y back as they were read.
 */
#include "game/foundation/LimitAngle.h"

#include "engine/math/Mathf.h"

namespace Skivra {

void LimitAngle::Awake() {
    // With no target assigned, the component limits its own object.
    if (!Targtet) Targtet = &transform();
}

float LimitAngle::Limit(float angle) const {
    if (!Use180Normalize) return engine::Mathf::Clamp(angle, MinAngle, MaxAngle);
    // Brings the angle within half a turn of zero before clamping. With limits of -30 and 30, 350
    // becomes -10 and is kept; unwrapped, it would be clamped to 30. Only one turn is removed, so
    // 600 becomes 240.
    if (angle > 180) angle -= 360;
    if (angle < -180) angle += 360;
    angle = engine::Mathf::Clamp(angle, MinAngle, MaxAngle);
    if (angle > 360) angle -= 360;
    if (angle < -360) angle += 360;
    return angle;
}

void LimitAngle::LateUpdate() {
    engine::Transform* target = Targtet.get();
    if (!target) return;
    const engine::Vector3 e = target->localEulerAngles();
    target->SetLocalEulerAngles({e.x, e.y, Limit(e.z)});
}

}  // namespace Skivra
