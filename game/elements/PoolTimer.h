#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/foundation/DummyTimer.h"

namespace Skivra {

// Sends its object back to the pool Delay seconds of game time after each enabling. Sounds
// and effects carry it to come back after a fixed time. The timer is made once and reused.
class PoolTimer : public engine::Component {
public:
    float Delay = 3;

    static void Register();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTimerFinish();

    std::shared_ptr<DummyTimer> _timer;
};

}  // namespace Skivra
