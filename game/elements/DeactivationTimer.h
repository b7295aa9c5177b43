#pragma once

#include "engine/core/Routine.h"
#include "game/elements/BaseObject.h"

namespace Skivra {

// Each time it becomes enabled, waits Delay seconds of game time, then disposes of its
// object (back to the pool, or destroyed).
class DeactivationTimer : public BaseObject {
public:
    float Delay = 0;

    void OnEnable() override;

    static void Register();

private:
    engine::Routine DisposeAfterDelayRoutined();
};

}  // namespace Skivra
