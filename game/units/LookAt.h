#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/elements/BaseObject.h"
#include "game/foundation/DummyTimer.h"

namespace Skivra {

// Turns its object towards a target every frame at RotateSpeed (a gun barrel following the
// plane). The base has no target; LookAtPlayer looks at the player's plane.
class LookAt : public BaseObject {
public:
    // The direction the object is drawn in, in degrees.
    float AngleShift = 0;
    float RotateSpeed = 100;
    // Seconds it keeps turning after start; 0: for ever.
    float ActiveDuration = 0;
    // A mirrored object whose flip is not already among this object's parents.
    engine::Handle<engine::Transform> Scaler;

    void Start() override;
    void Update() override { Aim(RotateSpeed); }
    void OnDestroy() override { DisposeTimer(); }

    void Aim(float speed);
    void Deactivate();
    void Activate(float duration, std::function<void()> onActivationEnd);
    virtual engine::Transform* GetTarget() { return nullptr; }

    static void Register();

private:
    void DisposeTimer();

    std::shared_ptr<DummyTimer> _deactivationTimer;
};

class LookAtPlayer : public LookAt {
public:
    engine::Transform* GetTarget() override;

    static void Register();
};

}  // namespace Skivra
