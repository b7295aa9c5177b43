#pragma once

#include <functional>

#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "game/units/UnitAspect.h"

namespace Skivra {

// Turns a unit's part (an arm, a turret) to the player's plane for an aimed shot, and back.
class AlignOnPlayer : public UnitAspect {
public:
    // The direction the part is drawn in, in degrees (a barrel drawn pointing left: 180).
    float AngleShift = 0;
    // Added to the plane's x when aiming: leads or trails the target.
    float AimOffset = 0;
    bool UseAngleConstrains = false;
    float MinLocalAngle = 0;
    float MaxLocalAngle = 360;

    float InitialRotation = 0;  // local z angle at creation

    void Awake() override;
    void SetActive(bool isActive) override;

    // Turns to the plane over duration, calls onRotationEnd (the shot), and with pingPong waits
    // 0.5 s, turns back over duration and calls onPingPongEnd. The facing of the unit is read
    // from the transforms, so scaleSign only documents the caller's facing.
    virtual void LookLerped(float duration, std::function<void()> onRotationEnd,
                            std::function<void()> onPingPongEnd, float scaleSign, bool pingPong);

    bool IsAiming() const { return _aiming; }
    engine::Vector2 aimPosition() const { return _aimPosition; }

    static void Register();

private:
    engine::Routine AimRoutined(float duration, std::function<void()> onRotationEnd,
                                std::function<void()> onPingPongEnd, bool pingPong);
    float AimAngle(engine::Vector2 target) const;
    float Constrained(float localAngle) const;
    void SetLocalAngle(float z);

    engine::RoutineHandle _routine;
    engine::Vector2 _aimPosition;
    bool _aiming = false;
};

}  // namespace Skivra
