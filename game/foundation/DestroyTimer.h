#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Skivra {

// Destroys its object Delay seconds of game time after it first starts. Animation and
// interface events start it with SetEnabled() or Activate(delay).
class DestroyTimer : public engine::Component {
public:
    float Delay = 1;
    bool UseRandomDelay = false;
    engine::Vector2 RandomDelayRange;  // minimum, maximum

    void Start() override;
    using engine::Component::SetEnabled;
    void SetEnabled() { engine::Component::SetEnabled(true); }
    void Activate(float delay) {
        Delay = delay;
        SetEnabled();
    }

    static void Register();
};

}  // namespace Skivra
