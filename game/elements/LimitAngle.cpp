/*
 * Clamps the z angle of a transform in LateUpdate, after the frame's ordinary updates have turned
 * it, and leaves x and y as they were.
 */
#include "game/elements/LimitAngle.h"

#include "engine/core/Reflection.h"
#include "engine/math/Mathf.h"

namespace Skivra {

void LimitAngle::Awake() {
    if (!Targtet) Targtet = &transform();
}

float LimitAngle::Limit(float angle) const {
    if (!Use180Normalize) return engine::Mathf::Clamp(angle, MinAngle, MaxAngle);
    // Brings the reported angle to -180 … 180 so that limits around zero work. With limits -30 and
    // 30, 350 becomes -10 and stays, while 300 becomes -60 and is held at -30; unnormalized, 350
    // would be clamped to 30.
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

void LimitAngle::Register() {
    engine::Registry::Register<LimitAngle>("LimitAngle", [](engine::Fields<LimitAngle>& f) {
        f.Inherit<BaseObject>();
        f.Field("Targtet", &LimitAngle::Targtet);
        f.Field("MinAngle", &LimitAngle::MinAngle);
        f.Field("MaxAngle", &LimitAngle::MaxAngle);
        f.Field("Use180Normalize", &LimitAngle::Use180Normalize);
    });
}

}  // namespace Skivra
