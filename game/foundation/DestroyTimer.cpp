#include "game/foundation/DestroyTimer.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace Skivra {

void DestroyTimer::Start() {
    if (UseRandomDelay) Delay = engine::Random::Range(RandomDelayRange.x, RandomDelayRange.y);
    engine::Destroy(&gameObject(), Delay);
}

}  // namespace Skivra
