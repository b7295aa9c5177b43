#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Skivra {

// Moves its object to the top level of the scene Delay seconds of game time after it
// starts, keeping it alive there.
class DetachDelayed : public engine::Component {
public:
    float Delay = 0;

    void Start() override;

    static void Register();

private:
    engine::Routine DetachRoutined();
};

}  // namespace Skivra
