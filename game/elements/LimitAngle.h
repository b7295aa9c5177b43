#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

// Keeps a transform's local z angle between MinAngle and MaxAngle after every frame.
class LimitAngle : public BaseObject {
public:
    engine::Handle<engine::Transform> Targtet;  // its own transform when empty at creation
    float MinAngle = 0;
    float MaxAngle = 0;
    bool Use180Normalize = false;

    void Awake() override;
    void LateUpdate() override;

    // The limited form of a local z angle as the engine reports it (0 … 360).
    float Limit(float angle) const;

    static void Register();
};

}  // namespace Skivra
